// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressSolver.h"

#include "NumberText.h"

#include <cmath>
#include <iterator>

namespace {

struct Formula
{
    PressQuantity target;
    std::array<PressQuantity, 3> checkOrder;
    // target = (factor × otherFactor) ÷ divisor
    PressQuantity factor;
    PressQuantity otherFactor;
    PressQuantity divisor;
};

using Q = PressQuantity;

constexpr Formula formulas[] = {
        {Q::F1, {Q::S1, Q::F2, Q::S2}, Q::S1, Q::F2, Q::S2},
        {Q::S1, {Q::F1, Q::F2, Q::S2}, Q::F1, Q::S2, Q::F2},
        {Q::F2, {Q::S1, Q::F1, Q::S2}, Q::F1, Q::S2, Q::S1},
        {Q::S2, {Q::S1, Q::F1, Q::F2}, Q::S1, Q::F2, Q::F1},
};

constexpr bool formulasFollowTheQuantities()
{
    for (int i = 0; i < int(std::size(formulas)); ++i) {
        if (int(formulas[i].target) != i)
            return false;
    }
    return true;
}
static_assert(formulasFollowTheQuantities());

const Formula &formulaFor(PressQuantity target)
{
    return formulas[int(target)];
}

SolveOutcome notSolved(PressQuantity target, SolveOutcome::Kind kind, const QString &message)
{
    SolveOutcome outcome;
    outcome.target = target;
    outcome.kind = kind;
    outcome.text = message;
    return outcome;
}

SolveOutcome missingData(PressQuantity target)
{
    return notSolved(target, SolveOutcome::Kind::MissingData, QStringLiteral("Falta/n dato/s"));
}

SolveOutcome outOfRange(PressQuantity target)
{
    return notSolved(target, SolveOutcome::Kind::OutOfRange,
                     QStringLiteral("Número fuera de rango"));
}

SolveOutcome solved(PressQuantity target, double result)
{
    SolveOutcome outcome;
    outcome.target = target;
    outcome.kind = SolveOutcome::Kind::Solved;
    outcome.text = formatDouble(result);
    return outcome;
}

// Mantissas in [0.5, 1): their product lies in [0.25, 1) and the quotient in (0.25, 2), so
// neither can leave the double range; the exponents are added apart and applied last.
std::optional<double> scaledProductQuotient(double a, double b, double c)
{
    int exponentA = 0;
    int exponentB = 0;
    int exponentC = 0;
    const double mantissaA = std::frexp(a, &exponentA);
    const double mantissaB = std::frexp(b, &exponentB);
    const double mantissaC = std::frexp(c, &exponentC);
    const double quotient = (mantissaA * mantissaB) / mantissaC;
    const double result = std::ldexp(quotient, exponentA + exponentB - exponentC);
    if (std::isinf(result))
        return std::nullopt;
    return result;
}

} // namespace

std::optional<double> productQuotient(double a, double b, double c)
{
    // Plain arithmetic while the product fits, so results are exactly the familiar ones; only
    // a product that overflows or loses precision below the normal range is scaled.
    const double product = a * b;
    if (std::isnormal(product)) {
        const double quotient = product / c;
        if (std::isinf(quotient))
            return std::nullopt;
        return quotient;
    }
    return scaledProductQuotient(a, b, c);
}

QString &PressInputs::text(PressQuantity quantity)
{
    switch (quantity) {
    case PressQuantity::F1:
        return f1;
    case PressQuantity::S1:
        return s1;
    case PressQuantity::F2:
        return f2;
    case PressQuantity::S2:
        break;
    }
    return s2;
}

const QString &PressInputs::text(PressQuantity quantity) const
{
    return const_cast<PressInputs *>(this)->text(quantity);
}

SolveOutcome solvePress(std::optional<PressQuantity> target, const PressInputs &inputs)
{
    if (!target)
        return {};

    const Formula &formula = formulaFor(*target);
    std::array<double, 4> values{};
    for (PressQuantity quantity : formula.checkOrder) {
        try {
            values[int(quantity)] = parseLeadingNumber(inputs.text(quantity));
        } catch (const NumberOverflowError &) {
            return outOfRange(*target);
        }
        if (values[int(quantity)] == 0)
            return missingData(*target);
    }

    const std::optional<double> result
            = productQuotient(values[int(formula.factor)], values[int(formula.otherFactor)],
                              values[int(formula.divisor)]);
    // None of the three is zero, so neither is the exact result: a zero is one too small for a
    // double, as far out of range as one too large.
    if (!result || *result == 0)
        return outOfRange(*target);
    return solved(*target, *result);
}
