// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>
#include <optional>

// The four quantities of the hydraulic press relation F1 / S1 = F2 / S2.
// Index 1 is the smaller piston.
enum class PressQuantity { F1, S1, F2, S2 };

struct PressInputs
{
    QString f1;
    QString s1;
    QString f2;
    QString s2;

    QString &text(PressQuantity quantity);
    const QString &text(PressQuantity quantity) const;
};

// The relation solved for one quantity, in the booklet's notation: each quantity from its partner
// of the same kind times the ratio of the other kind,
//   F1 = F2 · S1 / S2    S1 = S2 · F1 / F2    F2 = F1 · S2 / S1    S2 = S1 · F2 / F1
struct PressFormula
{
    PressQuantity target;
    PressQuantity partner;
    PressQuantity numerator;
    PressQuantity denominator;
    // The order in which a problem in the needed boxes is met: the first one decides the outcome.
    std::array<PressQuantity, 3> checkOrder;
};

const PressFormula &pressFormula(PressQuantity target);

// What a box holds, read as a number.
struct BoxReading
{
    enum class State {
        NotRead, // the target's own box, or every box when nothing is selected
        Number, // a non-zero number
        Missing, // reads 0 (empty, letters, a message)
        OutOfRange // a number beyond the double range
    };

    State state = State::NotRead;
    double value = 0; // the number, when there is one
};

BoxReading readBox(const QString &text);

// One pass of the calculator: what was read and what came of it.
struct SolveOutcome
{
    enum class Kind {
        NothingSelected, // no target: nothing is read and nothing changes
        MissingData, // the target's box gets "Falta/n dato/s"
        OutOfRange, // the target's box gets "Fuera de rango"
        Solved // the target's box gets the result
    };

    std::optional<PressQuantity> target;
    Kind kind = Kind::NothingSelected;
    QString text; // new text of the target's box (empty when nothing is selected)
    double result = 0; // the result, when solved
    const PressFormula *formula = nullptr; // the target's, null when nothing is selected
    std::array<BoxReading, 4> readings{}; // indexed by PressQuantity: the three needed boxes
};

// Reads the three boxes the target needs; the first problem in the target's check order
// (F1: S1, F2, S2; S1: F1, F2, S2; F2: S1, F1, S2; S2: S1, F1, F2) decides the outcome: a box that
// reads 0 is missing data, one beyond the double range is out of range. The target's own box is
// never read. A result beyond the double range, or too small for a double (it would round to
// zero), is out of range.
SolveOutcome solvePress(std::optional<PressQuantity> target, const PressInputs &inputs);

// (a × b) ÷ c, computed exactly and rounded once to the nearest double (a tie to the even one),
// subnormal results included, whatever the product's magnitude: 1E+200 × 1E+200 ÷ 1E+200 is
// 1E+200. Empty when the rounded quotient is beyond the double range; a quotient below half the
// smallest subnormal gives signed zero. a, b and c are finite and c is not zero.
std::optional<double> productQuotient(double a, double b, double c);
