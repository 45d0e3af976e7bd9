// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PressSolver.h"

#include <optional>

// The hydraulic press's values numbered as the calculator numbers them: 1 is the piston pushed,
// whose boxes it calls the smaller's ("Area del embolo menor"), 2 the other; a user may type
// either area the larger. Page 11's text numbers the smaller piston 2 (PistonPress::pageIndex()).
// Forces and areas in any consistent units.
struct PressValues
{
    double f1 = 0;
    double s1 = 0;
    double f2 = 0;
    double s2 = 0;

    // The pressure the push on piston 1 adds to the liquid, felt unchanged by piston 2.
    double pressure() const { return f1 / s1; }
};

// A force on piston 1: piston 2 feels the same pressure over its own area, F2 = F1 · S2 / S1.
// Nothing when F2 is beyond the double range. The areas are not zero.
std::optional<PressValues> pushPiston1(double f1, double s1, double s2);

// How far piston 2 rises when piston 1 goes down: the liquid that leaves one cylinder fills the
// other, so the distances are in the inverse ratio of the areas.
double piston2Rise(double piston1Descent, double s1, double s2);

// The four values of a solved calculation: the three read and the result. Nothing when it was
// not solved.
std::optional<PressValues> pressValues(const SolveOutcome &outcome);
