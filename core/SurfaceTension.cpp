// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SurfaceTension.h"

#include "Buoyancy.h"
#include "Densities.h"
#include "QuantityText.h"

#include <cmath>
#include <numbers>

namespace {

double waterDensity()
{
    return substance(Liquid::Agua).density;
}

// Where a surface of two dimensions, level far away, reaches the slope ψ: the curvature
// d·g·depth/σ of the depth bends it, so depth = 2·c·sin(ψ/2) and, along the level,
// x = c·(ln tan(ψ/4) + 2·cos(ψ/2)) up to a constant (c the capillary length).
double alongLevel(double slope)
{
    // Grows with the slope up to a right angle. As the slope nears 0 the logarithm falls to minus
    // infinity, so the level surface is reached only infinitely far away.
    return SurfaceTension::capillaryLength()
           * (std::log(std::tan(slope / 4)) + 2 * std::cos(slope / 2));
}

QString millinewtonsInWords(double newtons)
{
    // Spells the unit out for the description, where millinewtonsText() gives the symbol.
    return quantityText(newtons * 1000, 1, QStringLiteral("milinewtons"));
}

} // namespace

double SurfaceTension::needleWeight()
{
    // The needle counts as a plain cylinder: a radius of 0.0004 m and a length of 0.04 m give
    // about 2.01e-8 m³.
    const double radius = needleDiameter / 2;
    const double volume = std::numbers::pi * radius * radius * needleLength;
    return substance(Material::Hierro).density * volume * gravity;
}

double SurfaceTension::edgeForce()
{
    // 0.073 N/m along 0.04 m is 0.00292 N, or 2.9 mN once rounded.
    return waterTension * needleLength;
}

double SurfaceTension::largestHold()
{
    // The limit is reached with both edges pulling straight up, where sin θ is 1: 5.84 mN.
    return 2 * edgeForce();
}

double SurfaceTension::edgeSlope()
{
    // The weight must not exceed largestHold(): past a ratio of 1, asin gives NaN, which would
    // spread to surfaceAt() and the description. A weight of 1.6 mN against 5.84 mN gives 0.274,
    // about 16 degrees.
    return std::asin(needleWeight() / largestHold());
}

double SurfaceTension::capillaryLength()
{
    // With 1000 kg/m³ and 9.8 m/s² this is about 2.7 mm, the scale of both the dimple's width and
    // its depth.
    return std::sqrt(waterTension / (waterDensity() * gravity));
}

SurfaceTension::SurfacePoint SurfaceTension::surfaceAt(double slope)
{
    // Subtracting from the value at the edge cancels the unknown constant and makes the distance 0
    // at edgeSlope(), growing as the slope flattens.
    return {alongLevel(edgeSlope()) - alongLevel(slope),
            2 * capillaryLength() * std::sin(slope / 2)};
}

QString SurfaceTension::millinewtonsText(double newtons)
{
    return quantityText(newtons * 1000, 1, QStringLiteral("mN"));
}

QString SurfaceTension::description()
{
    const double degrees = edgeSlope() * 180 / std::numbers::pi;
    // The first arg() call fills %1 to %6 in one pass, and the second fills the lowest marker
    // left, %7. The numbers follow the order of the arguments, not of the sentence, where %7 comes
    // second.
    return QStringLiteral(
                   "Arriba, las moléculas de un líquido vistas muy de cerca. Una molécula del "
                   "interior está rodeada de otras por todas partes: las atracciones de sus "
                   "vecinas se equilibran y la fuerza neta sobre ella es nula. Una molécula de "
                   "la superficie no tiene vecinas encima: las atracciones de los lados se "
                   "anulan, las de abajo no, y la fuerza neta tira de ella hacia el interior del "
                   "líquido. Por eso la superficie se comporta como una membrana elástica. Abajo, "
                   "una aguja de acero de %1 de largo y %7 de grosor, vista de frente, sobre el "
                   "agua: la superficie se hunde bajo ella sin romperse. Su peso, %2, lo "
                   "equilibran las dos "
                   "fuerzas de la tensión superficial, una en cada borde, tangentes a la "
                   "superficie e inclinadas %3 hacia arriba. Cada una vale la tensión superficial "
                   "del agua, %4, por la longitud de la aguja: %5; juntas podrían sostener hasta "
                   "%6, más que su peso.")
            .arg(quantityText(needleLength * 100, 0, QStringLiteral("centímetros")),
                 millinewtonsInWords(needleWeight()),
                 quantityText(degrees, 0, QStringLiteral("grados")),
                 quantityText(waterTension, 3, QStringLiteral("N/m")),
                 millinewtonsInWords(edgeForce()), millinewtonsInWords(largestHold()))
            .arg(quantityText(needleDiameter * 1000, 1, QStringLiteral("milímetros")));
}
