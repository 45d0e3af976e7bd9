// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Page 5: a steel needle lying on water, held up by the surface. Along each of its two edges the
// surface pulls on it with a force σ·l (σ the surface tension of water, l the needle's length),
// along the surface and across the edge. The needle sinks into a dimple until the upward part
// of the two forces equals its weight: 2·σ·l·sin θ = P, θ the surface's slope at the edges.
// Away from the needle the surface rises back to its level as gravity and the tension give it
// (the capillary length, √(σ/(d·g))).
class SurfaceTension
{
public:
    static constexpr double waterTension = 0.073; // N/m, water at 20 °C
    static constexpr double needleLength = 0.04; // m
    static constexpr double needleDiameter = 0.0008; // m

    // The needle's weight, in N (steel: the iron of the densities' table).
    static double needleWeight();
    // The force of the surface along one edge, σ·l, in N.
    static double edgeForce();
    // The most the two edges can hold up, 2·σ·l, in N: a needle heavier than this sinks.
    static double largestHold();
    // The surface's slope at the needle's edges, in radians: sin θ = P / (2·σ·l).
    static double edgeSlope();
    // √(σ/(d·g)) for water, in m.
    static double capillaryLength();

    // A point of the surface beside the needle, where its slope is an angle from 0 (far away,
    // level) to edgeSlope() (at the edge): its distance out from the edge and its depth below
    // the level of the surface far away, both in m.
    struct SurfacePoint
    {
        double distance = 0;
        double depth = 0;
    };
    static SurfacePoint surfaceAt(double slope);

    // "1,6 mN", as the drawing writes forces this small.
    static QString millinewtonsText(double newtons);
    static QString description();
};
