// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpecificWeight.h"

#include "Buoyancy.h"
#include "Densities.h"
#include "QuantityText.h"

// Derives the figures for a litre of water on the Earth and on the Moon from the volume, the
// density and the gravity of the place. Weight is the product of the three, specific weight is
// that weight divided by the volume, and the text functions round these values for the labels and
// the description. Nothing is stored, so the calls can come in any order.
double SpecificWeight::volume()
{
    return litre;
}

double SpecificWeight::density()
{
    return substance(Liquid::Agua).density;
}

double SpecificWeight::gravity(Place place)
{
    // The :: reaches the constant outside the class, which this function's own name hides. A place
    // other than Earth counts as the Moon, here and in name().
    return place == Place::Earth ? ::gravity : moonGravity;
}

double SpecificWeight::weight(Place place)
{
    return density() * gravity(place) * volume();
}

double SpecificWeight::specificWeight(Place place)
{
    // The volume cancels out, leaving d·g: 9.8 N over 0.001 m³ is 9800 N/m³.
    return weight(place) / volume();
}

QString SpecificWeight::name(Place place)
{
    return place == Place::Earth ? QStringLiteral("Tierra") : QStringLiteral("Luna");
}

// To the hundredth of a newton, so that P/V gives the specific weight written beside it.
QString SpecificWeight::weightText(Place place)
{
    return quantityText(weight(place), 2, QStringLiteral("N"));
}

QString SpecificWeight::specificWeightText(Place place)
{
    return quantityText(specificWeight(place), 0, QStringLiteral("N/m³"));
}

QString SpecificWeight::gravityText(Place place)
{
    // With the weight's two decimals: 9,80 m/s² beside 9,80 N, as 1,62 beside 1,62.
    return quantityText(gravity(place), 2, QStringLiteral("m/s²"));
}

QString SpecificWeight::description()
{
    // The arguments must keep the order of the markers: %3 and %4 are the Earth's gravity and
    // weight, %5 and %6 the Moon's.
    return QStringLiteral("Un litro de agua, %1, colgado del mismo dinamómetro en la Tierra y en "
                          "la Luna, en un recipiente de peso despreciable. Su densidad es la misma "
                          "en los dos sitios, %2, pero su peso no: en la Tierra, donde la gravedad "
                          "es de %3, pesa %4, y en la Luna, donde es de %5, pesa %6. Su peso "
                          "específico, el "
                          "peso de la unidad de volumen, Pe = P/V = d.g, es %7 en la Tierra y "
                          "%8 en la Luna: cambia con la gravedad.")
            .arg(quantityText(volume(), 3, QStringLiteral("m³")), densityText(density()),
                 gravityText(Place::Earth), weightText(Place::Earth), gravityText(Place::Moon),
                 weightText(Place::Moon), specificWeightText(Place::Earth),
                 specificWeightText(Place::Moon));
}
