// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PistonPress.h"

#include "QuantityText.h"

#include <algorithm>
#include <cmath>

namespace {

QString newtons()
{
    return QStringLiteral("N");
}

QString squareCentimetres()
{
    return QStringLiteral("cm²");
}

QString timesText(double ratio)
{
    return shortNumberText(ratio);
}

// "25 veces F2", "lo mismo que F2".
QString timesF2(double ratio)
{
    if (ratio == 1)
        return QStringLiteral("lo mismo que F2");
    return timesText(ratio) + QStringLiteral(" veces F2");
}

// A length to the hundredth of a centimetre: "2 cm", "0,67 cm".
QString centimetres(double value)
{
    return trimmedQuantityText(value, 2, QStringLiteral("cm"));
}

QString capitalized(QString text)
{
    text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

PistonPress::PistonPress()
{
    update();
}

void PistonPress::update()
{
    // The student's values stay far inside the double range.
    m_own = pushPiston1(m_push, smallArea, m_largeArea).value();
}

bool PistonPress::setPush(double newtons)
{
    const double push = std::clamp(newtons, 0.0, largestPush);
    if (push == m_push && !m_calculation)
        return false;
    m_push = push;
    m_calculation.reset();
    update();
    return true;
}

bool PistonPress::setLargeArea(double squareCentimetres)
{
    const double area = std::clamp(squareCentimetres, smallestLargeArea, largestLargeArea);
    if (area == m_largeArea && !m_calculation)
        return false;
    m_largeArea = area;
    m_calculation.reset();
    update();
    return true;
}

bool PistonPress::showCalculation(const PressValues &values)
{
    const bool same = m_calculation && m_calculation->f1 == values.f1
                      && m_calculation->s1 == values.s1 && m_calculation->f2 == values.f2
                      && m_calculation->s2 == values.s2;
    m_calculation = values;
    return !same;
}

bool PistonPress::hasNegativeValue() const
{
    const PressValues &shown = values();
    return shown.f1 < 0 || shown.s1 < 0 || shown.f2 < 0 || shown.s2 < 0;
}

std::optional<double> PistonPress::descent() const
{
    if (m_calculation)
        return std::nullopt;
    return m_push * descentPerNewton;
}

std::optional<double> PistonPress::rise() const
{
    if (m_calculation)
        return std::nullopt;
    return piston2Rise(*descent(), m_own.s1, m_own.s2);
}

double PistonPress::riseRatio() const
{
    const PressValues &shown = values();
    return std::abs(shown.s1) / std::abs(shown.s2);
}

double PistonPress::forceRatio() const
{
    const PressValues &shown = values();
    return shown.s2 / shown.s1;
}

ArrowScale PistonPress::arrowScale() const
{
    const double pushed = std::abs(values().f1);
    const double other = std::abs(values().f2);
    return ::arrowScale(std::max(pushed, other), std::min(pushed, other), smallestArrowShare);
}

QString PistonPress::valueText(double value, const QString &unit) const
{
    return m_calculation ? exactQuantityText(value, unit) : shortQuantityText(value, unit);
}

QString PistonPress::forceLabel(int calculatorIndex) const
{
    const double force = calculatorIndex == 1 ? values().f1 : values().f2;
    return QStringLiteral("F%1 = ").arg(pageIndex(calculatorIndex))
           + shortQuantityText(force, newtons());
}

QString PistonPress::areaLabel(int calculatorIndex) const
{
    const double area = calculatorIndex == 1 ? values().s1 : values().s2;
    return QStringLiteral("S%1 = ").arg(pageIndex(calculatorIndex))
           + shortQuantityText(area, squareCentimetres());
}

QString PistonPress::pressureLabel() const
{
    return QStringLiteral("P = ") + shortQuantityText(values().pressure(), QStringLiteral("N/cm²"));
}

QString PistonPress::ratioLabel() const
{
    return QStringLiteral("F1 = %1 × F2").arg(timesText(forceRatio()));
}

QString PistonPress::description() const
{
    return m_calculation ? calculationDescription() : ownDescription();
}

QString PistonPress::ownDescription() const
{
    const QString small = valueText(m_own.s1, squareCentimetres());
    const QString large = valueText(m_own.s2, squareCentimetres());
    if (m_push == 0) {
        return QStringLiteral("Sobre el émbolo menor, de superficie S2 = %1, no se aplica ninguna "
                              "fuerza: la presión del líquido no aumenta, y el émbolo mayor, de "
                              "superficie S1 = %2, no recibe fuerza alguna. Los dos émbolos están "
                              "a la misma altura.")
                .arg(small, large);
    }
    return QStringLiteral("Sobre el émbolo menor, de superficie S2 = %1, se aplica una fuerza "
                          "F2 = %2: la presión del líquido aumenta en P = F2/S2 = %3. Esa presión "
                          "se transmite a todo el líquido y empuja hacia arriba el émbolo mayor, "
                          "de superficie S1 = %4, con una fuerza F1 = %5: %6 veces F2, tantas "
                          "como S1 contiene a S2. Mientras el émbolo menor baja %7, el mayor sube "
                          "%8: los %9 de líquido que salen de un cilindro entran en el otro.")
            .arg(small, valueText(m_own.f1, newtons()),
                 valueText(m_own.pressure(), QStringLiteral("N/cm²")), large,
                 valueText(m_own.f2, newtons()), timesText(forceRatio()), centimetres(*descent()),
                 centimetres(*rise()), valueText(*descent() * smallArea, QStringLiteral("cm³")));
}

QString PistonPress::calculationDescription() const
{
    const PressValues &shown = *m_calculation;
    const double pushedSize = std::abs(shown.s1);
    const double otherSize = std::abs(shown.s2);
    // Page 11 calls the piston pushed the smaller; a user may have typed it the larger.
    QString pushed = QStringLiteral("el émbolo menor");
    QString other = QStringLiteral("el émbolo mayor");
    QString pushedNote;
    QString otherNote;
    if (pushedSize >= otherSize) {
        pushed = QStringLiteral("el émbolo 2");
        other = QStringLiteral("el émbolo 1");
        pushedNote = pushedSize > otherSize ? QStringLiteral(" (aquí el mayor)")
                                            : QStringLiteral(" (igual al otro)");
        otherNote = pushedSize > otherSize ? QStringLiteral(" (aquí el menor)") : QString();
    }
    QString text = QStringLiteral("Valores de la calculadora, en newtons y centímetros cuadrados; "
                                  "la calculadora numera los émbolos al revés: allí el 1 es el "
                                  "émbolo menor. ");
    text += QStringLiteral("Sobre %1, de superficie S2 = %2%3, actúa una fuerza F2 = %4: la "
                           "presión del líquido es P = F2/S2 = %5. %6, de superficie S1 = %7%8, "
                           "recibe del líquido una fuerza F1 = %9: ")
                    .arg(pushed, valueText(shown.s1, squareCentimetres()), pushedNote,
                         valueText(shown.f1, newtons()),
                         // not one of the calculator's values: four digits are enough
                         shortQuantityText(shown.pressure(), QStringLiteral("N/cm²")),
                         capitalized(other), valueText(shown.s2, squareCentimetres()), otherNote,
                         valueText(shown.f2, newtons()))
            + timesF2(forceRatio()) + QLatin1Char('.');
    if (hasNegativeValue()) {
        text += QStringLiteral(" Con valores negativos la prensa no tiene sentido físico: la "
                               "figura dibuja cada superficie por su tamaño y cada fuerza negativa "
                               "en sentido contrario.");
    } else {
        text += QStringLiteral(" Por cada centímetro que baja %1, %2 sube %3.")
                        .arg(pushed, other, shortQuantityText(riseRatio(), QStringLiteral("cm")));
    }
    return text;
}
