// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

// Page 4: a litre of water weighed with one spring balance on the Earth and on the Moon. Its
// weight P is that of its unit volume times the volume: Pe = P/V = d·g. The density is the same
// in both places; the weight and the specific weight change with the gravity.
class SpecificWeight
{
public:
    enum class Place { Earth, Moon };
    static constexpr std::array<Place, 2> places{Place::Earth, Place::Moon};

    static constexpr double moonGravity = 1.62; // m/s²
    // The balance's scale: it reads up to this many newtons.
    static constexpr double balanceRange = 10;

    static double volume(); // m³
    static double density(); // kg/m³, of water
    static double gravity(Place place); // m/s²
    static double weight(Place place); // N: d·g·V
    static double specificWeight(Place place); // N/m³: P/V

    // "Tierra", "Luna".
    static QString name(Place place);
    // "P = 9,80 N", "Pe = 9800 N/m³", "g = 9,8 m/s²", as the drawing writes them.
    static QString weightText(Place place);
    static QString specificWeightText(Place place);
    static QString gravityText(Place place);

    static QString description();
};
