// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PistonPress.h"

#include "NumberText.h"
#include "QuantityText.h"

#include <algorithm>
#include <cmath>

namespace {

// Models a press with two pistons and describes it in Spanish, from one of two sources: the
// student's own press or the four values of a calculation. The setters store a clamped input, drop
// any calculation and let update() recompute m_own; showCalculation() lays a calculation over
// m_own without touching it. Ratios and labels read values(), which prefers the calculation when
// there is one. Inside, piston 1 is the pushed one, while the words follow the page, so
// pageIndex() translates between the two numberings.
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

// "25 veces F2", "lo mismo que F1".
QString times(double ratio, const QString &force)
{
    // Equal areas divide to exactly 1, so no tolerance is needed.
    if (ratio == 1)
        return QStringLiteral("lo mismo que ") + force;
    return timesText(ratio) + QStringLiteral(" veces ") + force;
}

// A length to the hundredth of a centimetre: "2 cm", "0,67 cm".
QString centimetres(double value)
{
    return trimmedQuantityText(value, 2, QStringLiteral("cm"));
}

QString capitalized(QString text)
{
    // Needs a text that is not empty, as there is no first character to read otherwise. The
    // callers pass fixed phrases: "el émbolo mayor" becomes "El émbolo mayor".
    text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

PistonPress::PistonPress()
{
    // m_own has to be filled from the default push and area before values() is read: 20 N on 10
    // cm² against 40 cm² gives 80 N on the larger piston.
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
    // With a calculation on show, even the same push counts as a change, because the press goes
    // back to the student's values. The clamp keeps the push within 0 to 50 N but does not round
    // it to pushStep.
    if (push == m_push && !m_calculation)
        return false;
    m_push = push;
    m_calculation.reset();
    update();
    return true;
}

bool PistonPress::setLargeArea(double squareCentimetres)
{
    // The lower limit, 20 cm² against the smaller piston's 10, keeps the student's pushed piston
    // the smaller one, which ownDescription() and the stroke and volume labels take for granted.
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
    // Has to be compared before the assignment below overwrites the old values. Without an earlier
    // calculation it is false, so the first one counts as a change even if its numbers equal the
    // student's.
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

int PistonPress::pageIndex(int calculatorIndex) const
{
    // 3 - index swaps 1 and 2. The student's piston 1 is the smaller, so the page calls it 2; a
    // calculation with S1 = 50 and S2 = 10 already has the page's order and keeps it.
    return pushesTheLarger() ? calculatorIndex : 3 - calculatorIndex;
}

bool PistonPress::pushesTheLarger() const
{
    // Sizes are compared without their signs, as a typed area may be negative. The strict > leaves
    // equal areas to the swapped numbering, where the pushed piston is 2.
    return m_calculation && std::abs(m_calculation->s1) > std::abs(m_calculation->s2);
}

std::optional<double> PistonPress::descent() const
{
    if (m_calculation)
        return std::nullopt;
    return m_push > 0 ? stroke : 0;
}

std::optional<double> PistonPress::rise() const
{
    if (m_calculation)
        return std::nullopt;
    // descent() is empty only with a calculation, which the check above has ruled out, so it can
    // be dereferenced. A descent of 2 cm with areas of 10 and 40 cm² gives a rise of 0.5 cm.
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
    // Taken from the areas and not from the forces, so it holds without a push, when both forces
    // are 0. The larger area goes on top: 10 pushed against 40 gives 40 / 10 = 4, and 50 pushed
    // against 10 gives 50 / 10 = 5. Unlike riseRatio(), it keeps the signs.
    return pushesTheLarger() ? shown.s1 / shown.s2 : shown.s2 / shown.s1;
}

ArrowScale PistonPress::arrowScale() const
{
    const double pushed = std::abs(values().f1);
    const double other = std::abs(values().f2);
    // Ordered by size, since in a calculation either piston may carry the greater force.
    return ::arrowScale(std::max(pushed, other), std::min(pushed, other), smallestArrowShare);
}

// In a description: the calculator's own text of a value, without a unit; the student's to four
// digits, with its unit.
QString PistonPress::valueText(double value, const QString &unit) const
{
    return m_calculation ? formatDouble(value) : shortQuantityText(value, unit);
}

// On the card: four digits, and the unit of the student's press.
QString PistonPress::labelText(double value, const QString &unit) const
{
    return m_calculation ? shortNumberText(value) : shortQuantityText(value, unit);
}

QString PistonPress::forceLabel(int calculatorIndex) const
{
    const double force = calculatorIndex == 1 ? values().f1 : values().f2;
    return QStringLiteral("F%1 = ").arg(pageIndex(calculatorIndex)) + labelText(force, newtons());
}

QString PistonPress::areaLabel(int calculatorIndex) const
{
    const double area = calculatorIndex == 1 ? values().s1 : values().s2;
    return QStringLiteral("S%1 = ").arg(pageIndex(calculatorIndex))
           + labelText(area, squareCentimetres());
}

QString PistonPress::pressureLabel() const
{
    return QStringLiteral("P = ") + labelText(values().pressure(), QStringLiteral("N/cm²"));
}

QString PistonPress::forceText(double force) const
{
    return labelText(force, newtons());
}

QString PistonPress::ratioLabel() const
{
    return QStringLiteral("F1 = %1 × F2").arg(timesText(forceRatio()));
}

QString PistonPress::strokeLabel() const
{
    // A calculation has no distances, so both would be written as 0 here.
    return QStringLiteral("d2 = %1; d1 = %2")
            .arg(centimetres(descent().value_or(0)), centimetres(rise().value_or(0)));
}

QString PistonPress::volumeLabel() const
{
    return QStringLiteral("S2·d2 = S1·d1 = ")
           + trimmedQuantityText(descent().value_or(0) * smallArea, 2, QStringLiteral("cm³"));
}

QString PistonPress::numberingNote() const
{
    const PressValues &shown = values();
    return std::abs(shown.s1) == std::abs(shown.s2)
                   ? QStringLiteral("Superficies iguales")
                   : QStringLiteral("S2, el menor, como en la página");
}

QString PistonPress::description() const
{
    return m_calculation ? calculationDescription() : ownDescription();
}

QString PistonPress::ownDescription() const
{
    // Only for the student's press: descent() and rise() are dereferenced below, and valueText()
    // adds the units only without a calculation.
    const QString small = valueText(m_own.s1, squareCentimetres());
    const QString large = valueText(m_own.s2, squareCentimetres());
    if (m_push == 0) {
        return QStringLiteral("Sobre el émbolo menor, de superficie S2 = %1, no se aplica ninguna "
                              "fuerza: la presión del líquido no aumenta, y el émbolo mayor, de "
                              "superficie S1 = %2, no recibe fuerza alguna. Los dos émbolos están "
                              "a la misma altura.")
                .arg(small, large);
    }
    const QString volume = trimmedQuantityText(*descent() * smallArea, 2, QStringLiteral("cm³"));
    // newtons by centimetres, in joules
    const double work = m_own.f1 * *descent() / 100;
    // The sentence uses the page's numbers, so its F2 is m_own.f1 and its F1 is m_own.f2. With 20
    // N and 40 cm²: P = 2 N/cm², F1 = 80 N, 4 times F2, a volume of 20 cm³ and a work of 20 × 2 /
    // 100 = 0.4 J.
    return QStringLiteral("Sobre el émbolo menor, de superficie S2 = %1, se aplica una fuerza "
                          "F2 = %2: la presión del líquido aumenta en P = F2/S2 = %3. Esa presión "
                          "se transmite a todo el líquido y empuja hacia arriba el émbolo mayor, "
                          "de superficie S1 = %4, con una fuerza F1 = %5: %6 veces F2, tantas "
                          "como S1 contiene a S2. ")
                   .arg(small, valueText(m_own.f1, newtons()),
                        valueText(m_own.pressure(), QStringLiteral("N/cm²")), large,
                        valueText(m_own.f2, newtons()), timesText(forceRatio()))
           + QStringLiteral("Cuando el émbolo menor baja d2 = %1, el mayor sube d1 = %2, sea cual "
                            "sea la fuerza: el líquido que sale de un cilindro, S2·d2 = %3, entra "
                            "en el otro, S1·d1 = %3. Lo que se gana en fuerza se pierde en "
                            "recorrido: F2·d2 = F1·d1 = %4.")
                     .arg(centimetres(*descent()), centimetres(*rise()), volume,
                          trimmedQuantityText(work, 2, QStringLiteral("J")));
}

QString PistonPress::calculationDescription() const
{
    const PressValues &shown = *m_calculation;
    const bool equal = std::abs(shown.s1) == std::abs(shown.s2);
    // In page 11's numbering the pushed piston is 2 when it is the smaller, 1 when it is the
    // larger; a user may have typed either.
    const int pushedIndex = pageIndex(1);
    const int otherIndex = pageIndex(2);
    // Holds when the pushed piston is the smaller; the branches below replace the names for equal
    // areas and exchange them when the larger is pushed.
    QString pushed = QStringLiteral("el émbolo menor");
    QString other = QStringLiteral("el émbolo mayor");
    if (equal) {
        pushed = QStringLiteral("el émbolo 2");
        other = QStringLiteral("el émbolo 1");
    } else if (pushesTheLarger()) {
        std::swap(pushed, other);
    }
    QString text = QStringLiteral("Valores de la calculadora, en las unidades en que se "
                                  "escribieron, numerados como en la página: ");
    text += equal ? QStringLiteral("las dos superficies son iguales y el 2 es el émbolo "
                                   "empujado. ")
                  : QStringLiteral("el 2 es el émbolo menor. ");
    const QString pushedForce = QStringLiteral("F%1").arg(pushedIndex);
    text += QStringLiteral("Sobre %1, de superficie S%2 = %3, actúa una fuerza %4 = %5: la "
                           "presión del líquido es P = %4/S%2 = %6. ")
                    .arg(pushed, QString::number(pushedIndex), valueText(shown.s1, {}), pushedForce,
                         valueText(shown.f1, {}),
                         // not one of the calculator's values: four digits are enough
                         shortNumberText(shown.pressure()));
    // F2/F1 of the calculator is S2/S1: the same pressure on both (and no zero to divide by).
    const double otherShare = shown.s2 / shown.s1;
    // With S1 = 50 pushed against S2 = 10, otherShare is 0.2 and the sentence ends in "0,2 veces
    // F1"; with 10 against 40 it ends in "4 veces F2".
    text += QStringLiteral("%1, de superficie S%2 = %3, recibe del líquido una fuerza F%2 = %4: ")
                    .arg(capitalized(other), QString::number(otherIndex), valueText(shown.s2, {}),
                         valueText(shown.f2, {}))
            + times(otherShare, pushedForce) + QLatin1Char('.');
    if (hasNegativeValue()) {
        text += QStringLiteral(" Con valores negativos la prensa no tiene sentido físico: la "
                               "figura dibuja cada superficie por su tamaño y cada fuerza negativa "
                               "en sentido contrario.");
    } else {
        // "sube lo que baja", "sube 0,04 veces lo que baja"
        const QString share
                = riseRatio() == 1 ? QString() : timesText(riseRatio()) + QStringLiteral(" veces ");
        // share brings its own trailing space, so an empty one leaves no gap. Areas of 10 and 250
        // give 0.04.
        text += QStringLiteral(" %1 sube %2lo que baja %3: el mismo volumen de líquido pasa de un "
                               "cilindro al otro.")
                        .arg(capitalized(other), share, pushed);
    }
    return text;
}
