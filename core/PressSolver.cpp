// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressSolver.h"

#include "NumberText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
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

// A double's magnitude as an integer mantissa and a power of two: |value| = mantissa × 2^exponent
// with the mantissa in [2^52, 2^53), for subnormal values too.
struct Binary
{
    std::uint64_t mantissa;
    int exponent;
};

constexpr int mantissaBits = std::numeric_limits<double>::digits; // 53
constexpr int lowestExponent = std::numeric_limits<double>::min_exponent - mantissaBits; // -1074

Binary binaryOf(double value)
{
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    return {std::uint64_t(std::ldexp(fraction, mantissaBits)), exponent - mantissaBits};
}

} // namespace

std::optional<double> productQuotient(double a, double b, double c)
{
    __extension__ using Wide = unsigned __int128;

    const bool negative = (std::signbit(a) != std::signbit(b)) != std::signbit(c);
    // A zero has no mantissa to scale (the rounding below would shift by a negative amount).
    if (a == 0 || b == 0)
        return negative ? -0.0 : 0.0;
    const Binary x = binaryOf(a);
    const Binary y = binaryOf(b);
    const Binary z = binaryOf(c);
    // The product, exact in [2^104, 2^106), is shifted left by four bits before the division, so
    // that the quotient (in (2^55, 2^58)) has at least three bits below the 53 kept:
    // |a × b ÷ c| = (quotient + remainder ÷ z.mantissa) × 2^exponent.
    constexpr int guardShift = 4;
    const Wide dividend = (Wide(x.mantissa) * y.mantissa) << guardShift;
    const auto quotient = std::uint64_t(dividend / z.mantissa);
    const bool inexact = dividend % z.mantissa != 0;
    const int exponent = x.exponent + y.exponent - z.exponent - guardShift;

    // The bits beyond 53 significant ones are dropped, or more where the result is subnormal
    // (its last bit is then worth 2^-1074).
    const int width = std::bit_width(quotient);
    const int dropped = std::max(width - mantissaBits, lowestExponent - exponent);
    std::uint64_t kept = 0;
    if (dropped <= width) { // otherwise the result is below half the smallest subnormal
        kept = quotient >> dropped;
        const std::uint64_t rest = quotient & ((std::uint64_t(1) << dropped) - 1);
        const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
        // To the nearest; a tie to the even one.
        if (rest > half || (rest == half && (inexact || (kept & 1) != 0)))
            ++kept;
    }
    // Exact (kept is at most 2^53), or infinite beyond the largest double.
    const double magnitude = std::ldexp(double(kept), exponent + dropped);
    if (std::isinf(magnitude))
        return std::nullopt;
    return negative ? -magnitude : magnitude;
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
        if (result && *result != 0) {
            outcome.result = *result;
            return finished(std::move(outcome), problem, formatDouble(*result));
        }
    }
    return finished(std::move(outcome), SolveOutcome::Kind::OutOfRange,
                    QStringLiteral("Fuera de rango"));
}
