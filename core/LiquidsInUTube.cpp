// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiquidsInUTube.h"

#include "QuantityText.h"

#include <algorithm>
#include <cmath>

namespace {

// Models oil poured on the water in one arm of a U tube. setOilColumn() rounds the column to a
// whole step and recomputes m_balance from it, so the heights and the description read from both
// agree; the constructor goes through it too. columnForSurface() works the other way, from a
// height to an unrounded column.
double densityRatio()
{
    return substance(LiquidsInUTube::lighter).density / substance(LiquidsInUTube::denser).density;
}

QString centimetres(double metres, int decimals)
{
    return quantityText(metres * 100, decimals, QStringLiteral("cm"));
}

} // namespace

LiquidsInUTube::LiquidsInUTube()
{
    setOilColumn(0.040);
}

int LiquidsInUTube::pouredSteps() const
{
    // Rounded because the quotient of two doubles may fall just short of a whole number, and a
    // bare cast would then lose a step.
    return int(std::lround(m_oilColumn / pourStep));
}

bool LiquidsInUTube::setOilColumn(double column)
{
    const double steps = std::round(std::clamp(column, 0.0, mostPoured) / pourStep);
    column = steps * pourStep;
    // Exact comparison works here: the stored column is either the initial 0 or an earlier product
    // of a whole step count and pourStep, so equal counts give identical doubles.
    if (column == m_oilColumn)
        return false;
    m_oilColumn = column;
    m_balance = *balanceUTube(substance(denser).density, substance(lighter).density, column);
    return true;
}

double LiquidsInUTube::columnForSurface(double surface)
{
    // The oil's surface rises by its column less the interface's drop, half the water's height.
    return (surface - waterAlone) / (1 - densityRatio() / 2);
}

QString LiquidsInUTube::description() const
{
    // Without oil there is no interface to measure the two heights from, so the text changes
    // altogether.
    if (m_oilColumn <= 0)
        return QStringLiteral("En el tubo en U solo hay agua, al mismo nivel en sus dos ramas.");
    const Substance &oil = substance(lighter);
    const Substance &water = substance(denser);
    return QStringLiteral("En el tubo en U hay %1 de aceite sobre el agua de la rama izquierda, "
                          "sin mezclarse con ella. Medidas desde la superficie de separación, las "
                          "alturas del aceite, h1 = %2, y del agua en la otra rama, h2 = %3, son "
                          "inversamente proporcionales a sus densidades, d1 = %4 y d2 = %5: el "
                          "agua, más densa, queda %6 más baja.")
            .arg(centimetres(m_balance.lighterHeight, 1), centimetres(m_balance.lighterHeight, 2),
                 centimetres(m_balance.denserHeight, 2), densityText(oil.density),
                 densityText(water.density), centimetres(m_balance.levelDifference(), 2));
}
