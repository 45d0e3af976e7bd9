// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

// Two liquids that do not mix in a U tube of one bore: a column of the lighter one poured into
// one arm stands on the denser one. At the interface the pressures of both arms are equal, so
// the heights above it are in the inverse ratio of the densities:
// lighterHeight · lighterDensity = denserHeight · denserDensity. Heights in m.
struct UTubeBalance
{
    double lighterHeight = 0; // the lighter liquid's column above the interface
    double denserHeight = 0; // the denser liquid's surface above the interface, in the other arm
    // How far the interface lies below the level the denser liquid had alone: it went down that
    // much in one arm and rose as much in the other.
    double interfaceDrop = 0;
    double levelDifference() const { return lighterHeight - denserHeight; }
};

// Densities in kg/m³. Nothing when the liquid poured is not the lighter one: it would sink
// through the other instead of standing on it.
std::optional<UTubeBalance> balanceUTube(double denserDensity, double lighterDensity,
                                         double lighterColumn);
