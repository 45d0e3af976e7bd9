// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Densities.h"
#include "UTube.h"

#include <QString>

// Page 7's U tube: water stands at one level in both arms until oil, which does not mix with it,
// is poured into the left one, a column of pourStep at a time up to mostPoured. The oil stands
// on the water: measured from the interface, the oil's column h1 and the water's in the other
// arm h2 are in the inverse ratio of their densities d1 and d2 (balanceUTube). Heights in m
// above the bottom of the arms' straight part, where the bend below them ends.
class LiquidsInUTube
{
public:
    static constexpr double pourStep = 0.005; // m of oil in the arm
    static constexpr double mostPoured = 0.060;
    static constexpr double armHeight = 0.095; // up to the rims
    static constexpr double waterAlone = 0.040; // the water's level before any oil
    static constexpr double bore = 0.014;
    static constexpr Liquid denser = Liquid::Agua;
    static constexpr Liquid lighter = Liquid::Aceite;

    LiquidsInUTube(); // with 4 cm of oil poured

    double oilColumn() const { return m_oilColumn; }
    int pouredSteps() const;
    // Sets the oil's column, held between none and mostPoured and rounded to a step. Returns
    // whether it changed.
    bool setOilColumn(double column);

    const UTubeBalance &balance() const { return m_balance; }
    // Where the interface and the two surfaces stand.
    double interfaceHeight() const { return waterAlone - m_balance.interfaceDrop; }
    double oilSurface() const { return interfaceHeight() + m_balance.lighterHeight; }
    double waterSurface() const { return interfaceHeight() + m_balance.denserHeight; }
    // The column of oil that brings its surface (or the water's in its arm, with none poured)
    // to a height, not rounded.
    static double columnForSurface(double surface);

    // "En el tubo en U hay 4,0 cm de aceite sobre el agua de la rama izquierda, … el agua, más
    // densa, queda 0,32 cm más baja."
    QString description() const;

private:
    double m_oilColumn = 0;
    UTubeBalance m_balance;
};
