// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ArrowScale.h"
#include "HydraulicPress.h"

#include <QString>

#include <optional>

// Page 11's press: a push on one piston, felt by the other as the same pressure over its own
// area. Its values are PressValues, numbered as the calculator numbers them (1 is the piston
// pushed); its words and labels number them as page 11 does, the smaller piston 2 and the larger
// 1 (pageIndex()). It shows either the student's own press, a smaller piston of 10 cm² and a
// larger one whose area and push the student sets, in forces of newtons and areas of square
// centimetres, or the four values of a calculation, in the calculator's units, whatever they are
// (its labels and words then give no unit).
class PistonPress
{
public:
    // The student's press: the push from none to the largest in steps, the larger piston's area
    // from twice the smaller's to ten times it.
    static constexpr double smallArea = 10; // cm²
    static constexpr double pushStep = 5; // N
    static constexpr double largestPush = 50; // N
    static constexpr double largeAreaStep = 10; // cm²
    static constexpr double smallestLargeArea = 20; // cm²
    static constexpr double largestLargeArea = 100; // cm²
    // How far the student's pushed piston is shown gone down, whatever the push: in an ideal
    // press the force sets no distance, only the areas set how far the other rises.
    static constexpr double stroke = 2; // cm

    PistonPress();

    double push() const { return m_push; }
    double largeArea() const { return m_largeArea; }
    // Each returns whether what the press shows changed: a value outside the range is taken to
    // its end, and a change of the student's press leaves the calculator's values.
    bool setPush(double newtons);
    bool setLargeArea(double squareCentimetres);
    // The values of a calculation, shown until the student moves the press again.
    bool showCalculation(const PressValues &values);
    bool fromCalculator() const { return m_calculation.has_value(); }

    // What is shown: the push on piston 1, in the calculator's numbering.
    const PressValues &values() const { return m_calculation ? *m_calculation : m_own; }
    // Whether a value shown is negative, which a real press cannot have (a user may type it).
    bool hasNegativeValue() const;
    // The number page 11 gives the calculator's piston 1 or 2: 2 for the smaller, 1 for the
    // larger; with equal areas, 2 for the one pushed.
    int pageIndex(int calculatorIndex) const;
    // Whether the piston pushed is the larger one (a calculation whose smaller's box holds the
    // larger area).
    bool pushesTheLarger() const;
    // The student's press: how far the pushed piston has gone down (stroke, none without a
    // push), and the other one up, in cm. Nothing for the calculator's values, which say no
    // distance.
    std::optional<double> descent() const;
    std::optional<double> rise() const;
    // How far piston 2 rises for each unit piston 1 goes down (the areas' inverse ratio).
    double riseRatio() const;
    // How many times the page's F2 is its F1 (page 11: F1 = (S1/S2) * F2).
    double forceRatio() const;

    // Both forces on one scale, the smaller never under a fifth of the full length (the larger
    // then does not fit: see arrowScale()).
    ArrowScale arrowScale() const;
    static constexpr double smallestArrowShare = 0.2;

    // In page 11's words and numbering: "Sobre el émbolo menor, de superficie S2 = 10 cm², …".
    QString description() const;
    // The relation of the two forces for the figure's label: "F1 = 4 × F2".
    QString ratioLabel() const;
    // A value as the figure labels it, with the page's symbol: "F2 = 20 N", "S1 = 40 cm²"; the
    // calculator's values without a unit: "S1 = 50".
    QString forceLabel(int calculatorIndex) const;
    QString areaLabel(int calculatorIndex) const;
    QString pressureLabel() const;
    // A force on the scale bar, as the labels write it: "20 N", or "20" for the calculator's.
    QString forceText(double force) const;
    // The student's strokes and the volume they move: "d2 = 2 cm; d1 = 0,5 cm" and
    // "S2·d2 = S1·d1 = 20 cm³".
    QString strokeLabel() const;
    // Under the calculator's values, how the card numbers them: "S2, el menor, como en la
    // página", or that the areas are equal.
    QString numberingNote() const;
    QString volumeLabel() const;

private:
    void update();
    QString valueText(double value, const QString &unit) const;
    QString labelText(double value, const QString &unit) const;
    QString ownDescription() const;
    QString calculationDescription() const;

    double m_push = 20;
    double m_largeArea = 40;
    PressValues m_own;
    std::optional<PressValues> m_calculation;
};
