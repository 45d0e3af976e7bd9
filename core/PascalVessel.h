// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ArrowScale.h"
#include "Densities.h"

#include <QList>
#include <QString>

// Page 10's experiment: a closed vessel full of water, a piston of area pistonArea in its neck
// and a branch slanting down. A force F on the piston adds at the free surface, under the piston,
// the pressure Po = F/S, and by Pascal's principle every point of the water gets it whole: at a
// depth h the pressure is P = Po + §gh (§ the density; the air's pressure on the piston, the
// same everywhere, left out). The force goes from none to mostForce in steps of forceStep.
class PascalVessel
{
public:
    // A point of the vessel's wall where the figure shows the pressure.
    struct Point
    {
        QString where; // "bajo el techo", "en el fondo" …
        double depth = 0; // m under the piston
    };

    static constexpr Liquid liquid = Liquid::Agua;
    static constexpr double pistonArea = 50e-4; // m²: 50 cm²
    static constexpr double forceStep = 2; // N
    static constexpr double mostForce = 20;

    static const QList<Point> &points();
    // The depths of the vessel's parts: the ceiling beside the neck, the bottom, the middle of
    // the branch's end, and where the left wall's point is.
    static constexpr double ceilingDepth = 0.05;
    static constexpr double bottomDepth = 0.40;
    static constexpr double branchEndDepth = 0.50;
    static constexpr double leftWallDepth = 0.25;

    double force() const { return m_steps * forceStep; }
    int forceSteps() const { return m_steps; }
    // Sets the force, held between none and mostForce and rounded to a step. Returns whether it
    // changed.
    bool setForce(double force);

    double surfacePressure() const; // Po = F/S
    double pressureAt(double depth) const; // Po + §gh
    static double weightPressure(double depth); // §gh
    // One scale for every state: the greatest pressure, at the branch's end with the most force,
    // at full length.
    static ArrowScale arrowScale();

    // "Un recipiente cerrado, lleno de agua, … Po = F/S = 2000 Pa, que se transmite íntegra …"
    QString description() const;

private:
    int m_steps = 5; // of forceStep: 10 N
};
