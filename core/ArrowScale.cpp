// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArrowScale.h"

#include <cmath>
#include <initializer_list>

// Chooses the force drawn at full length and a round scale bar of at most half of it; the version
// for two forces only decides which full length to ask for.
ArrowScale arrowScale(double largestForce)
{
    if (!(largestForce > 0))
        return {};
    const double half = largestForce / 2;
    double bar = std::pow(10.0, std::floor(std::log10(half)));
    for (double step : {5.0, 2.0}) {
        // For 77.2 N, half is 38.6 and bar starts at 10: 50 is too long, 20 fits. The tolerance
        // absorbs rounding errors.
        if (bar * step <= half * (1 + 1e-12)) {
            bar *= step;
            break;
        }
    }
    return {largestForce, bar};
}

ArrowScale arrowScale(double largerForce, double smallerForce, double minimumShare)
{
    // With 100 N, 1 N and a share of 0.1, the full length becomes 10 N.
    if (smallerForce > 0 && smallerForce < largerForce * minimumShare)
        return arrowScale(smallerForce / minimumShare);
    return arrowScale(largerForce);
}
