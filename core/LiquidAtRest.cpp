// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiquidAtRest.h"

#include "Buoyancy.h"
#include "QuantityText.h"

#include <cmath>
#include <numbers>

namespace {

// Computes where a fixed volume of water meets the walls of an upright and of a tilted square
// vessel, and puts the figures into a Spanish description. The upright depth follows from the
// volume and the base; wallLevels() shifts it up and down by one same rise, and largestTilt()
// inverts that relation for the rim.
double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// To a millimetre, without a decimal when it is a whole number of centimetres.
QString centimetres(double metres)
{
    const double value = metres * 100;
    // The tolerance absorbs the binary error of the multiplication by 100, which could otherwise
    // make a whole number of centimetres print with a needless decimal.
    const bool whole = std::abs(value - std::round(value)) < 1e-9;
    return quantityText(value, whole ? 0 : 1, QStringLiteral("centímetros"));
}

} // namespace

double LiquidAtRest::volume()
{
    return litre;
}

double LiquidAtRest::uprightDepth()
{
    return volume() / (baseSide * baseSide);
}

LiquidAtRest::WallLevels LiquidAtRest::wallLevels(double tiltDegrees)
{
    // The surface turns about the vessel's axis, half a base from either wall: at 25° the rise is
    // 0.05 · 0.466 ≈ 0.023 m, so a depth of 0.10 m becomes about 0.123 and 0.077.
    const double rise = baseSide / 2 * std::tan(radians(tiltDegrees));
    return {uprightDepth() + rise, uprightDepth() - rise};
}

double LiquidAtRest::largestTilt()
{
    // Sets the lowered wall's level equal to height and solves for the angle: atan(0.08 / 0.05) is
    // about 58°. Beyond it wallLevels() gives a level above the rim.
    return std::atan((height - uprightDepth()) / (baseSide / 2)) * 180 / std::numbers::pi;
}

QString LiquidAtRest::description()
{
    const WallLevels tilted = wallLevels(tiltDegrees);
    return QStringLiteral("Dos vasos iguales, de base cuadrada de %1 de lado, con %2 de agua en "
                          "reposo cada uno: uno derecho y el otro inclinado %3, con un lado "
                          "levantado sobre un taco de madera. En los dos, la superficie libre del "
                          "agua es plana y horizontal, perpendicular a la gravedad, que actúa "
                          "hacia abajo con g = %4. En el vaso derecho el agua llega a %5 del "
                          "fondo; en el inclinado, medido a lo largo de las paredes, llega a %6 "
                          "en la pared que queda abajo y a %7 en la del lado levantado. El agua "
                          "está en equilibrio: ninguna de sus partes se mueve respecto de las "
                          "demás.")
            .arg(centimetres(baseSide), quantityText(volume() / litre, 0, QStringLiteral("litro")),
                 quantityText(tiltDegrees, 0, QStringLiteral("grados")),
                 quantityText(gravity, 1, QStringLiteral("m/s²")), centimetres(uprightDepth()),
                 centimetres(tilted.loweredWall), centimetres(tilted.raisedWall));
}
