// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressSolver.h"

#include "NumberText.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace {

using Q = PressQuantity;

// Indexed by PressQuantity.
constexpr PressFormula formulas[] = {
        {Q::F1, Q::F2, Q::S1, Q::S2, {Q::S1, Q::F2, Q::S2}},
        {Q::S1, Q::S2, Q::F1, Q::F2, {Q::F1, Q::F2, Q::S2}},
        {Q::F2, Q::F1, Q::S2, Q::S1, {Q::S1, Q::F1, Q::S2}},
        {Q::S2, Q::S1, Q::F2, Q::F1, {Q::S1, Q::F1, Q::F2}},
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

// The first problem of the needed boxes in the check order; Solved when there is none.
SolveOutcome::Kind firstProblem(const SolveOutcome &outcome)
{
    for (PressQuantity quantity : outcome.formula->checkOrder) {
        switch (outcome.readings[int(quantity)].state) {
        case BoxReading::State::Missing:
            return SolveOutcome::Kind::MissingData;
        case BoxReading::State::OutOfRange:
            return SolveOutcome::Kind::OutOfRange;
        case BoxReading::State::NotRead:
        case BoxReading::State::Number:
            break;
        }
    }
    return SolveOutcome::Kind::Solved;
}

SolveOutcome finished(SolveOutcome outcome, SolveOutcome::Kind kind, const QString &text)
{
    outcome.kind = kind;
    outcome.text = text;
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

const PressFormula &pressFormula(PressQuantity target)
{
    return formulas[int(target)];
}

BoxReading readBox(const QString &text)
{
    const std::optional<double> value = parseLeadingNumber(text);
    if (!value)
        return {BoxReading::State::OutOfRange, 0};
    return {*value == 0 ? BoxReading::State::Missing : BoxReading::State::Number, *value};
}

SolveOutcome solvePress(std::optional<PressQuantity> target, const PressInputs &inputs)
{
    SolveOutcome outcome;
    if (!target)
        return outcome;

    outcome.target = target;
    outcome.formula = &pressFormula(*target);
    for (PressQuantity quantity : outcome.formula->checkOrder)
        outcome.readings[int(quantity)] = readBox(inputs.text(quantity));

    const SolveOutcome::Kind problem = firstProblem(outcome);
    if (problem == SolveOutcome::Kind::MissingData)
        return finished(std::move(outcome), problem, QStringLiteral("Falta/n dato/s"));
    if (problem == SolveOutcome::Kind::Solved) {
        const PressFormula &formula = *outcome.formula;
        const auto value = [&outcome](PressQuantity quantity) {
            return outcome.readings[int(quantity)].value;
        };
        const std::optional<double> result = productQuotient(
                value(formula.partner), value(formula.numerator), value(formula.denominator));
        // None of the three is zero, so neither is the exact result: a zero is one too small for
        // a double, as far out of range as one too large.
        if (result && *result != 0)
            return finished(std::move(outcome), problem, formatDouble(*result));
    }
    return finished(std::move(outcome), SolveOutcome::Kind::OutOfRange,
                    QStringLiteral("Número fuera de rango"));
}
