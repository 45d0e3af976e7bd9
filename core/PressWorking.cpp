// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressWorking.h"

#include "NumberText.h"
#include "SpokenForm.h"

#include <QStringList>

#include <array>

namespace {

using Q = PressQuantity;

// Turns one solver outcome into a line of Spanish, in symbols for the screen and in words for the
// voice. Both public functions follow the same path: they return nothing without a target, sort
// the problem boxes into two lists, then let the outcome's kind choose between the formula with
// its numbers and the list of problems. They differ mainly in the symbol and missing-data
// functions they hand to the shared helpers, so the order of the problems is the same in both.
// This array sets the order in which boxes are named, which is independent of the solver's check
// order.
constexpr PressQuantity rowOrder[] = {Q::F1, Q::S1, Q::F2, Q::S2};

QString symbolOf(PressQuantity quantity)
{
    // The entries must stay in the order of PressQuantity, because the enumerator's value is the
    // index.
    static const std::array<QString, 4> symbols{QStringLiteral("F1"), QStringLiteral("S1"),
                                                QStringLiteral("F2"), QStringLiteral("S2")};
    return symbols[int(quantity)];
}

// "S1", "S1 y S2", "F1, S1 y S2".
QString listOf(const QStringList &symbols)
{
    if (symbols.size() == 1)
        return symbols.first();
    // Needs at least one symbol, since last() has nothing to return from an empty list. With
    // three, the first two are joined as "F1, S1" and " y S2" follows; with two, the join has a
    // single element and adds no comma.
    return symbols.sliced(0, symbols.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ")
           + symbols.last();
}

// Negative operands are bracketed so that a sign never follows an operator.
QString operand(double value)
{
    const QString text = formatDouble(value);
    // With S1 = -3 the line reads "1200 · (-3) / 48".
    return value < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// The caller must have checked that there is a target, as the formula pointer is null without one,
// and that the three needed boxes hold numbers, as a box without one would be written as 0.
QString formulaWithNumbers(const SolveOutcome &outcome)
{
    const PressFormula &formula = *outcome.formula;
    const auto value = [&outcome](PressQuantity quantity) {
        return operand(outcome.readings[int(quantity)].value);
    };
    // All the texts go into one arg() call, which fills the markers in a single pass, so an
    // inserted text is not searched for markers again.
    return QStringLiteral("%1 = %2 · %3 / %4 = %5 · %6 / %7")
            .arg(symbolOf(formula.target), symbolOf(formula.partner), symbolOf(formula.numerator),
                 symbolOf(formula.denominator), value(formula.partner), value(formula.numerator),
                 value(formula.denominator));
}

QString missingPart(const QStringList &missing, bool startsTheLine)
{
    const QString verb = missing.size() == 1 ? QStringLiteral("Falta") : QStringLiteral("Faltan");
    // The verb is lowered when it follows a semicolon: "F2 está fuera de rango; falta S1".
    return (startsTheLine ? verb : verb.toLower()) + QLatin1Char(' ') + listOf(missing);
}

QString tooLargePart(const QStringList &tooLarge)
{
    return listOf(tooLarge)
           + (tooLarge.size() == 1 ? QStringLiteral(" está fuera de rango")
                                   : QStringLiteral(" están fuera de rango"));
}

// Every problem of the needed boxes, the kind the solver reported first; the missing ones as
// sayMissing says them.
QString problems(const QStringList &missing, const QStringList &tooLarge, bool tooLargeFirst,
                 QString (*sayMissing)(const QStringList &, bool))
{
    // At least one list must hold something: with both empty, sayMissing would pass an empty list
    // on to listOf.
    if (tooLarge.isEmpty())
        return sayMissing(missing, true);
    if (missing.isEmpty())
        return tooLargePart(tooLarge);
    const QString separator = QStringLiteral("; ");
    if (tooLargeFirst)
        return tooLargePart(tooLarge) + separator + sayMissing(missing, false);
    return sayMissing(missing, true) + separator + tooLargePart(tooLarge);
}

QString spokenSymbolOf(PressQuantity quantity)
{
    static const std::array<QString, 4> symbols{QStringLiteral("F uno"), QStringLiteral("S uno"),
                                                QStringLiteral("F dos"), QStringLiteral("S dos")};
    return symbols[int(quantity)];
}

// Has the same preconditions as formulaWithNumbers. Negative values need no brackets here, because
// spokenNumber says the sign as "menos".
QString spokenFormulaWithNumbers(const SolveOutcome &outcome)
{
    const PressFormula &formula = *outcome.formula;
    const auto value = [&outcome](PressQuantity quantity) {
        return spokenNumber(formatDouble(outcome.readings[int(quantity)].value));
    };
    return QStringLiteral("%1 es igual a %2 por %3 entre %4: %5 por %6 entre %7")
            .arg(spokenSymbolOf(formula.target), spokenSymbolOf(formula.partner),
                 spokenSymbolOf(formula.numerator), spokenSymbolOf(formula.denominator),
                 value(formula.partner), value(formula.numerator), value(formula.denominator));
}

// The wording stays plural even for one box, because it counts "datos" and not the symbols:
// "Faltan datos: S uno".
QString spokenMissingPart(const QStringList &missing, bool startsTheLine)
{
    return (startsTheLine ? QStringLiteral("Faltan datos: ") : QStringLiteral("faltan datos: "))
           + listOf(missing);
}

// The needed boxes that read 0 and those beyond the double range, in row order.
struct Problems
{
    QStringList missing;
    QStringList tooLarge;
};

// The symbol function decides whether the lists hold "F1" or "F uno". Boxes in the states Number
// and NotRead are passed over, so the target's own box is not listed.
Problems problemsOf(const SolveOutcome &outcome, QString (*symbol)(PressQuantity))
{
    Problems problems;
    for (PressQuantity quantity : rowOrder) {
        const BoxReading::State state = outcome.readings[int(quantity)].state;
        if (state == BoxReading::State::Missing)
            problems.missing.append(symbol(quantity));
        else if (state == BoxReading::State::OutOfRange)
            problems.tooLarge.append(symbol(quantity));
    }
    return problems;
}

} // namespace

std::optional<QString> spokenPressWorking(const SolveOutcome &outcome)
{
    // This must come before the formula is used, which is null when nothing is selected.
    if (!outcome.target)
        return std::nullopt;
    const Problems found = problemsOf(outcome, spokenSymbolOf);
    switch (outcome.kind) {
    case SolveOutcome::Kind::Solved:
        return spokenFormulaWithNumbers(outcome) + QStringLiteral(", igual a ")
               + spokenNumber(formatDouble(outcome.result));
    case SolveOutcome::Kind::MissingData:
        return problems(found.missing, found.tooLarge, false, spokenMissingPart);
    case SolveOutcome::Kind::OutOfRange:
        // The kind OutOfRange has two causes. If no box is too large, it is the result that does
        // not fit; the three boxes then hold numbers and the formula can be read out.
        if (!found.tooLarge.isEmpty())
            return problems(found.missing, found.tooLarge, true, spokenMissingPart);
        return spokenFormulaWithNumbers(outcome)
               + QStringLiteral("; el resultado está fuera de rango");
    case SolveOutcome::Kind::NothingSelected:
        break;
    }
    return std::nullopt;
}

std::optional<QString> pressWorking(const SolveOutcome &outcome)
{
    if (!outcome.target)
        return std::nullopt;

    const Problems found = problemsOf(outcome, symbolOf);
    switch (outcome.kind) {
    case SolveOutcome::Kind::Solved:
        // Reuses the text made for the target's box, so the line and the box show the same result.
        return formulaWithNumbers(outcome) + QStringLiteral(" = ") + outcome.text;
    case SolveOutcome::Kind::MissingData:
        return problems(found.missing, found.tooLarge, false, missingPart);
    case SolveOutcome::Kind::OutOfRange:
        if (!found.tooLarge.isEmpty())
            return problems(found.missing, found.tooLarge, true, missingPart);
        return formulaWithNumbers(outcome) + QStringLiteral(": el resultado está fuera de rango");
    case SolveOutcome::Kind::NothingSelected:
        break;
    }
    return std::nullopt;
}
