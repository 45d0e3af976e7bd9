// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The acceleration of gravity of every figure, in m/s²: the 9,8 of the pages' own examples.
inline constexpr double gravity = 9.8;
inline constexpr double litre = 0.001; // m³

// A body left in a liquid at rest, by Archimedes' principle.
struct Immersion
{
    enum class Outcome {
        Floats, // lighter than the liquid: it rises until the buoyancy equals its weight
        Sinks, // denser: the buoyancy, with all of it under the surface, is less than its weight
        StaysPut // as dense as the liquid: wholly under the surface, wherever it is left
    };

    Outcome outcome = Outcome::Floats;
    double submergedShare = 0; // of its volume under the surface, 0 to 1 (1 unless it floats)
    double weight = 0; // N
    double buoyancy = 0; // N: the weight of the liquid it displaces where it rests or sinks
    double fullBuoyancy = 0; // N: the buoyancy with all of it under the surface
};

// Densities in kg/m³ (both positive), volume in m³.
Immersion immerse(double bodyDensity, double liquidDensity, double volume = litre);
