// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressureInTank.h"

#include "HydrostaticPressure.h"
#include "QuantityText.h"

#include <algorithm>
#include <cmath>

namespace {

// Describes the water's pressure around a sunken cube, with the cube's depth as the only state,
// kept as a whole number of steps. The face pressures and the description are worked out from that
// count and the fixed dimensions at each call, so nothing needs refreshing after the cube moves.
QString metres(double value)
{
    return quantityText(value, 2, QStringLiteral("m"));
}

QString pascals(double value)
{
    return quantityText(value, 0, QStringLiteral("Pa"));
}

} // namespace

bool PressureInTank::setCubeDepth(double depth)
{
    // Clamping first keeps the count between 2 and 14. A depth of 0.42 gives 8.4 steps and is held
    // as 8, which is 0.40 m.
    const int steps = int(std::lround(std::clamp(depth, shallowest, deepest) / depthStep));
    // Comparing whole steps makes this exact, so a move too small to reach another step reports no
    // change.
    if (steps == m_steps)
        return false;
    m_steps = steps;
    return true;
}

double PressureInTank::pressureAt(double depth)
{
    return pressureAtDepth(substance(liquid).density, depth);
}

ArrowScale PressureInTank::arrowScale()
{
    // The :: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    return ::arrowScale(pressureAt(tankDepth));
}

QString PressureInTank::description() const
{
    return QStringLiteral("Un depósito con agua hasta %1 de profundidad, con paredes verticales y "
                          "un tramo inclinado, y un cubo de %2 de lado sumergido. El agua empuja "
                          "perpendicularmente a cada pared, al fondo y a cada cara del cubo, con "
                          "una presión que crece con la profundidad: P = d.g.h. La cara de arriba "
                          "del cubo está a h = %3, donde la presión es %4; la de abajo, a %5, "
                          "soporta %6, y las de los lados, a media altura, %7 por igual. En el "
                          "fondo la presión es %8.")
            .arg(metres(tankDepth), quantityText(cubeSide * 100, 0, QStringLiteral("cm")),
                 metres(cubeDepth()), pascals(upperFacePressure()), metres(cubeDepth() + cubeSide),
                 pascals(lowerFacePressure()), pascals(sidePressure()),
                 pascals(pressureAt(tankDepth)));
}
