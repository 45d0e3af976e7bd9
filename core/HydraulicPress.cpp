// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HydraulicPress.h"

// Works out a press's four values, either from a push on piston 1 or from a solved calculation.
// Both routes get their unknown from productQuotient(), the first two arguments multiplied and
// divided by the third, and pass on its empty result as std::nullopt.
std::optional<PressValues> pushPiston1(double f1, double s1, double s2)
{
    if (f1 == 0) // no push, no lift (the calculator never hands productQuotient() a zero)
        return PressValues{f1, s1, 0, s2};
    const std::optional<double> f2 = productQuotient(f1, s2, s1);
    if (!f2)
        return std::nullopt;
    return PressValues{f1, s1, *f2, s2};
}

double piston2Rise(double piston1Descent, double s1, double s2)
{
    // Both pistons move the same volume: with S1 = 2 and S2 = 10, a descent of 5 lifts piston 2 by
    // 1.
    return piston1Descent * s1 / s2;
}

std::optional<PressValues> pressValues(const SolveOutcome &outcome)
{
    if (outcome.kind != SolveOutcome::Kind::Solved || !outcome.formula)
        return std::nullopt;
    const PressFormula &formula = *outcome.formula;
    std::array<double, 4> values{};
    // Only the quantities in checkOrder are copied from the readings; the target's slot is written
    // last, once the quotient exists.
    for (PressQuantity quantity : formula.checkOrder)
        values[int(quantity)] = outcome.readings[int(quantity)].value;
    const std::optional<double> result
            = productQuotient(values[int(formula.partner)], values[int(formula.numerator)],
                              values[int(formula.denominator)]);
    if (!result)
        return std::nullopt;
    values[int(formula.target)] = *result;
    return PressValues{values[int(PressQuantity::F1)], values[int(PressQuantity::S1)],
                       values[int(PressQuantity::F2)], values[int(PressQuantity::S2)]};
}
