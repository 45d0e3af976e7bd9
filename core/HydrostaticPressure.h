// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fundamental equation of hydrostatics: at a depth h under the free surface of a liquid at
// rest of density d, the pressure is that at the surface plus d·g·h (g = gravity). Density in
// kg/m³, depth in m, pressures in Pa.
double pressureAtDepth(double density, double depth, double surfacePressure = 0);
