// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Buoyancy.h"

// Compares the two densities to settle the outcome, which is enough because weight and full
// buoyancy share the same volume and gravity. A floating body gets its weight as buoyancy, any
// other the full buoyancy.
Immersion immerse(double bodyDensity, double liquidDensity, double volume)
{
    Immersion immersion;
    immersion.weight = bodyDensity * volume * gravity;
    immersion.fullBuoyancy = liquidDensity * volume * gravity;
    if (bodyDensity < liquidDensity) {
        immersion.outcome = Immersion::Outcome::Floats;
        // Floating, it displaces its own weight of liquid.
        immersion.submergedShare = bodyDensity / liquidDensity;
        immersion.buoyancy = immersion.weight;
    } else {
        // Only exactly equal densities count as staying put; there is no tolerance.
        immersion.outcome = bodyDensity > liquidDensity ? Immersion::Outcome::Sinks
                                                        : Immersion::Outcome::StaysPut;
        immersion.submergedShare = 1;
        immersion.buoyancy = immersion.fullBuoyancy;
    }
    return immersion;
}
