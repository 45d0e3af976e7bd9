// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The reference the press solver's tests and fuzzer hold its arithmetic to: (a × b) ÷ c rounded
// once to the nearest double, found by checking a candidate against the exact quotient, not by
// computing it the way the solver does. Each double is an integer times a power of two, so
// whether the exact quotient lies below, at or above a point halfway between two doubles is a
// comparison of two integer products, which 128 bits hold.

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace exact {

__extension__ using Wide = unsigned __int128;

// value × 2^exponent.
struct Dyadic
{
    Wide value;
    int exponent;
};

// A finite non-zero magnitude from its bits: the stored fraction, with the hidden bit when normal.
inline Dyadic dyadicOf(double magnitude)
{
    const auto bits = std::bit_cast<std::uint64_t>(std::fabs(magnitude));
    const int biased = int(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (std::uint64_t(1) << 52), biased - 1075};
}

inline int widthOf(Wide value)
{
    const auto high = std::uint64_t(value >> 64);
    return high ? 64 + std::bit_width(high) : std::bit_width(std::uint64_t(value));
}

// Both values non-zero and below 2^120.
inline std::strong_ordering compare(Dyadic x, Dyadic y)
{
    const int topX = widthOf(x.value) + x.exponent;
    const int topY = widthOf(y.value) + y.exponent;
    if (topX != topY)
        return topX <=> topY;
    // Of equal magnitude: shifting the one with the larger exponent aligns them without
    // widening either beyond the other's width.
    if (x.exponent > y.exponent)
        x.value <<= x.exponent - y.exponent;
    else
        y.value <<= y.exponent - x.exponent;
    return x.value <=> y.value;
}

// |a × b ÷ c|, kept as the fraction numerator ÷ denominator.
struct Quotient
{
    Dyadic numerator;
    Dyadic denominator;

    // The quotient against value × 2^exponent (value < 2^56): numerator against the point times
    // the denominator.
    std::strong_ordering operator<=>(Dyadic point) const
    {
        return compare(numerator,
                       {point.value * denominator.value, point.exponent + denominator.exponent});
    }
};

inline bool isEven(double magnitude)
{
    return (std::bit_cast<std::uint64_t>(magnitude) & 1) == 0;
}

// The point halfway between the double r and its neighbour toward `toward` (r > 0, or r = 0
// upward): r ± gap ÷ 2 = (2r ÷ gap ± 1) × gap ÷ 2, where the gap is a power of two that divides r.
inline Dyadic halfway(double r, double toward)
{
    const double neighbour = std::nextafter(r, toward);
    const double gap
            = std::isinf(neighbour) ? r - std::nextafter(r, 0.0) : std::fabs(neighbour - r);
    const int gapExponent = std::ilogb(gap);
    const auto steps = std::uint64_t(std::ldexp(r, -gapExponent)); // r ÷ gap, below 2^54
    const std::uint64_t twice = 2 * steps;
    return {toward > r ? twice + 1 : twice - 1, gapExponent - 1};
}

// (a × b) ÷ c rounded to the nearest double, a tie to the even one; empty beyond the largest
// double (which rounds to infinity). a, b and c are finite and c is not zero.
inline std::optional<double> productQuotient(double a, double b, double c)
{
    const bool negative = (std::signbit(a) != std::signbit(b)) != std::signbit(c);
    const auto withSign = [negative](double magnitude) {
        return negative ? -magnitude : magnitude;
    };
    if (a == 0 || b == 0)
        return withSign(0.0);
    const Dyadic x = dyadicOf(a);
    const Dyadic y = dyadicOf(b);
    const Quotient exact{{x.value * y.value, x.exponent + y.exponent}, dyadicOf(c)};

    // A candidate from plain arithmetic on scaled operands, then the neighbour that holds the
    // exact quotient in its rounding interval.
    int ea = 0;
    int eb = 0;
    int ec = 0;
    const double fa = std::frexp(std::fabs(a), &ea);
    const double fb = std::frexp(std::fabs(b), &eb);
    const double fc = std::frexp(std::fabs(c), &ec);
    double r = std::ldexp(fa * fb / fc, ea + eb - ec);
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (std::isinf(r))
        r = largest;
    for (int step = 0; step < 8; ++step) {
        if (r > 0) {
            const auto below = exact <=> halfway(r, 0.0);
            if (below < 0 || (below == 0 && !isEven(r))) {
                r = std::nextafter(r, 0.0);
                continue;
            }
        }
        const auto above = exact <=> halfway(r, infinity);
        if (above > 0 || (above == 0 && !isEven(r))) {
            if (r == largest)
                return std::nullopt;
            r = std::nextafter(r, infinity);
            continue;
        }
        return withSign(r);
    }
    std::fprintf(stderr, "exact::productQuotient: no candidate near %a * %a / %a\n", a, b, c);
    std::abort();
}

} // namespace exact
