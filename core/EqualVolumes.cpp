// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EqualVolumes.h"

#include "Buoyancy.h"
#include "QuantityText.h"

#include <algorithm>

namespace {

QString ratioText(double ratio)
{
    return decimalText(ratio, 1);
}

// "denso" or "densa", as the name's article asks.
QString dense(const Substance &substance)
{
    // The adjective agrees with the noun's gender, read from the article: "la" gives the feminine,
    // anything else the masculine.
    return substance.article == QStringLiteral("la") ? QStringLiteral("densa")
                                                     : QStringLiteral("denso");
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

EqualVolumes::EqualVolumes(Material second)
    : m_second(Material::Hierro)
{
    // setSecond() may refuse the material, so the member is initialised beforehand to have a value
    // in that case too.
    setSecond(second);
}

void EqualVolumes::setSecond(Material material)
{
    // A material that is not among the choices is ignored and the previous one stays.
    if (std::find(secondChoices.begin(), secondChoices.end(), material) != secondChoices.end())
        m_second = material;
}

double EqualVolumes::volume()
{
    return litre;
}

double EqualVolumes::mass(Material material)
{
    // Density in kg/m³ times volume in m³: iron gives 7874 × 0.001 = 7.874 kg.
    return substance(material).density * volume();
}

double EqualVolumes::densityRatio() const
{
    // With equal volumes this is also the ratio of the masses. Iron against cork would give 7874 /
    // 240, about 32.8.
    return substance(m_second).density / substance(first).density;
}

QString EqualVolumes::massText(Material material)
{
    return quantityText(mass(material), 3, QStringLiteral("kg"));
}

QString EqualVolumes::comparisonLabel() const
{
    const Substance &other = substance(m_second);
    return QStringLiteral("%1 es %2 veces más %3")
            .arg(capitalized(other.withArticle()), ratioText(densityRatio()), dense(other));
}

QString EqualVolumes::description() const
{
    const Substance &cork = substance(first);
    const Substance &other = substance(m_second);
    // The first arg() call fills %1 to %9 in one pass, replacing both places where %2 and %3
    // occur. The second fills the markers left, %10 and %11, so the order of the arguments has to
    // follow the numbers.
    return QStringLiteral("Dos cubos del mismo volumen, 1 litro, es decir, %1, uno de %2 y otro "
                          "de %3, cada uno en una balanza. Tienen distinta masa: el de %2, %4, y "
                          "el de %3, %5. Sus densidades, d = m/V, son %6 y %7: %8 es %9 veces más "
                          "%10 que %11.")
            .arg(quantityText(volume(), 3, QStringLiteral("m³")), cork.name, other.name,
                 massText(first), massText(m_second), densityText(cork.density),
                 densityText(other.density), other.withArticle(), ratioText(densityRatio()))
            .arg(dense(other), cork.withArticle());
}
