// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Page 1: a litre of water at rest in each of two equal vessels of square base, one standing
// upright and one tilted. At rest, the free surface of a liquid is flat and horizontal,
// perpendicular to gravity, whatever the position of the vessel. Tilted (one side raised on a
// block), the surface still crosses the vessel's axis where it did upright, since the vessel is
// alike on either side of its axis: measured along the walls from the bottom, it stands higher
// on the wall that went down and lower on the raised one, by the same amount.
class LiquidAtRest
{
public:
    static constexpr double baseSide = 0.10; // m, inside
    static constexpr double height = 0.18; // m, inside
    static constexpr double tiltDegrees = 25; // of the tilted vessel

    // Where the free surface meets the walls, measured along them from the bottom, in m.
    struct WallLevels
    {
        double loweredWall = 0;
        double raisedWall = 0;
    };

    static double volume(); // m³ of water in each vessel
    static double uprightDepth(); // m: the volume over the base
    static WallLevels wallLevels(double tiltDegrees);
    // The tilt at which the water reaches the rim of the wall that went down, in degrees.
    static double largestTilt();

    static QString description();
};
