// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HydrostaticPressure.h"

#include "Buoyancy.h"

// Adds the liquid column's weight per unit area to the surface pressure, so depth 0 returns
// surfacePressure itself.
double pressureAtDepth(double density, double depth, double surfacePressure)
{
    return surfacePressure + density * gravity * depth;
}
