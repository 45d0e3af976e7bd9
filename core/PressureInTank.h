// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ArrowScale.h"
#include "Densities.h"

#include <QString>

// Page 6's experiment: a tank of water at rest, tankDepth deep, with a cube sunk in it that the
// student raises and lowers. The water presses square to every surface it touches with the
// pressure of its depth, P = d·g·h (the air's pressure, the same everywhere, left out): more on
// the cube's lower face than on its upper one, the same on its sides at any one depth. Depths
// in m under the free surface; the cube's is that of its upper face, from shallowest to
// deepest in steps of depthStep.
class PressureInTank
{
public:
    static constexpr Liquid liquid = Liquid::Agua;
    static constexpr double tankDepth = 1.2;
    static constexpr double cubeSide = 0.2;
    static constexpr double depthStep = 0.05;
    static constexpr double shallowest = 0.10;
    static constexpr double deepest = 0.70;

    double cubeDepth() const { return m_steps * depthStep; }
    // Sets the depth of the cube's upper face, held between the ends and rounded to a step.
    // Returns whether it changed.
    bool setCubeDepth(double depth);

    // The water's pressure at a depth (Pa); and on the cube's faces: the upper and the lower,
    // and the sides at their middle.
    static double pressureAt(double depth);
    double upperFacePressure() const { return pressureAt(cubeDepth()); }
    double lowerFacePressure() const { return pressureAt(cubeDepth() + cubeSide); }
    double sidePressure() const { return pressureAt(cubeDepth() + cubeSide / 2); }
    // Every pressure drawn on one scale, the greatest, the bottom's, at full length.
    static ArrowScale arrowScale();

    // "Un depósito con agua hasta 1,20 m de profundidad … La cara de arriba del cubo está a
    // h = 0,40 m, donde la presión es 3920 Pa; …"
    QString description() const;

private:
    int m_steps = 8; // of depthStep: 0,40 m
};
