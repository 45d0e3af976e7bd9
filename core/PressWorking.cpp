// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressWorking.h"

#include "NumberText.h"

#include <QStringList>

#include <array>

namespace {

using Q = PressQuantity;

// target = partner · numerator / denominator
struct WrittenFormula
{
    PressQuantity partner;
    PressQuantity numerator;
    PressQuantity denominator;
};

// Indexed by PressQuantity. The divisor is the solver's; only the factors are reordered.
constexpr WrittenFormula writtenFormulas[] = {
        {Q::F2, Q::S1, Q::S2}, // F1
        {Q::S2, Q::F1, Q::F2}, // S1
        {Q::F1, Q::S2, Q::S1}, // F2
        {Q::S1, Q::F2, Q::F1}, // S2
};

constexpr PressQuantity rowOrder[] = {Q::F1, Q::S1, Q::F2, Q::S2};

QString symbolOf(PressQuantity quantity)
{
    static const std::array<QString, 4> symbols{QStringLiteral("F1"), QStringLiteral("S1"),
                                                QStringLiteral("F2"), QStringLiteral("S2")};
    return symbols[int(quantity)];
}

// What a needed box holds, read as the solver reads it.
struct Reading
{
    enum class State { Number, Missing, TooLarge };
    State state = State::Missing;
    double value = 0;
};

Reading readBox(const QString &text)
{
    try {
        const double value = parseLeadingNumber(text);
        return {value == 0 ? Reading::State::Missing : Reading::State::Number, value};
    } catch (const NumberOverflowError &) {
        return {Reading::State::TooLarge, 0};
    }
}

// "S1", "S1 y S2", "F1, S1 y S2".
QString listOf(const QStringList &symbols)
{
    if (symbols.size() == 1)
        return symbols.first();
    return symbols.sliced(0, symbols.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ")
           + symbols.last();
}

// Negative operands are bracketed so that a sign never follows an operator.
QString operand(double value)
{
    const QString text = formatDouble(value);
    return value < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString formulaWithNumbers(PressQuantity target, const std::array<Reading, 4> &readings)
{
    const WrittenFormula &formula = writtenFormulas[int(target)];
    const auto value = [&](PressQuantity quantity) {
        return operand(readings[int(quantity)].value);
    };
    return QStringLiteral("%1 = %2 · %3 / %4 = %5 · %6 / %7")
            .arg(symbolOf(target), symbolOf(formula.partner), symbolOf(formula.numerator),
                 symbolOf(formula.denominator), value(formula.partner), value(formula.numerator),
                 value(formula.denominator));
}

QString missingPart(const QStringList &missing, bool startsTheLine)
{
    const QString verb = missing.size() == 1 ? QStringLiteral("Falta") : QStringLiteral("Faltan");
    return (startsTheLine ? verb : verb.toLower()) + QLatin1Char(' ') + listOf(missing);
}

QString tooLargePart(const QStringList &tooLarge)
{
    return listOf(tooLarge)
           + (tooLarge.size() == 1 ? QStringLiteral(" está fuera de rango")
                                   : QStringLiteral(" están fuera de rango"));
}

// Every problem of the needed boxes, the kind the solver reported first.
QString problems(const QStringList &missing, const QStringList &tooLarge, bool tooLargeFirst)
{
    if (tooLarge.isEmpty())
        return missingPart(missing, true);
    if (missing.isEmpty())
        return tooLargePart(tooLarge);
    const QString separator = QStringLiteral("; ");
    if (tooLargeFirst)
        return tooLargePart(tooLarge) + separator + missingPart(missing, false);
    return missingPart(missing, true) + separator + tooLargePart(tooLarge);
}

} // namespace

std::optional<QString> pressWorking(const PressInputs &inputs, const SolveOutcome &outcome)
{
    if (!outcome.target)
        return std::nullopt;
    const PressQuantity target = *outcome.target;

    std::array<Reading, 4> readings{};
    QStringList missing;
    QStringList tooLarge;
    for (PressQuantity quantity : rowOrder) {
        if (quantity == target)
            continue;
        readings[int(quantity)] = readBox(inputs.text(quantity));
        if (readings[int(quantity)].state == Reading::State::Missing)
            missing.append(symbolOf(quantity));
        else if (readings[int(quantity)].state == Reading::State::TooLarge)
            tooLarge.append(symbolOf(quantity));
    }

    switch (outcome.kind) {
    case SolveOutcome::Kind::Solved:
        return formulaWithNumbers(target, readings) + QStringLiteral(" = ") + outcome.text;
    case SolveOutcome::Kind::MissingData:
        return problems(missing, tooLarge, false);
    case SolveOutcome::Kind::OutOfRange:
        if (!tooLarge.isEmpty())
            return problems(missing, tooLarge, true);
        return formulaWithNumbers(target, readings)
               + QStringLiteral(": el resultado está fuera de rango");
    case SolveOutcome::Kind::NothingSelected:
        break;
    }
    return std::nullopt;
}
