// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: arbitrary texts in the four calculator boxes, read by parseLeadingNumber and
// solved by solvePress, under the C and the Spanish locale.
//
// Input: the first byte chooses the target (its value modulo 5: F1, S1, F2, S2, none; bits 0-2),
// the locale (bit 3: Spanish) and how the rest is decoded (bit 4: raw UTF-16, any code units
// including lone surrogates; otherwise UTF-8, invalid sequences becoming U+FFFD). The rest is the
// four box texts, F1, S1, F2, S2, split at the byte 0xFF (UTF-8) or the code unit U+FFFF (UTF-16).
//
// Any rule broken prints the rule and the input and aborts, which libFuzzer reports as a crash.

#include "ExactProductQuotient.h"
#include "NumberText.h"
#include "PressSolver.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>

namespace {

constexpr char utf8Separator = '\xFF';
constexpr char16_t utf16Separator = u'\uFFFF';
constexpr int boxCount = 4;

const QString missingDataText = QStringLiteral("Falta/n dato/s");
const QString outOfRangeText = QStringLiteral("Fuera de rango");

struct Reading
{
    bool overflow = false;
    double value = 0;
};

struct Case
{
    std::optional<PressQuantity> target;
    QLocale locale;
    std::array<QString, boxCount> texts; // indexed by PressQuantity
};

// How the solver reads and computes each target: the check order, then the factors and the
// divisor of the quotient.
struct Relation
{
    std::array<PressQuantity, 3> checkOrder;
    PressQuantity factor;
    PressQuantity otherFactor;
    PressQuantity divisor;
};

using Q = PressQuantity;

const Relation relations[boxCount] = {
        {{Q::S1, Q::F2, Q::S2}, Q::S1, Q::F2, Q::S2}, // F1 = S1 × F2 ÷ S2
        {{Q::F1, Q::F2, Q::S2}, Q::F1, Q::S2, Q::F2}, // S1 = F1 × S2 ÷ F2
        {{Q::S1, Q::F1, Q::S2}, Q::F1, Q::S2, Q::S1}, // F2 = F1 × S2 ÷ S1
        {{Q::S1, Q::F1, Q::F2}, Q::S1, Q::F2, Q::F1}, // S2 = S1 × F2 ÷ F1
};

const Case *currentCase = nullptr;

QString escaped(const QString &text)
{
    constexpr qsizetype shownLimit = 300;
    QString out;
    for (qsizetype i = 0; i < text.size() && i < shownLimit; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c < 0x7F && c != u'\\')
            out += QChar(c);
        else
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
    }
    if (text.size() > shownLimit)
        out += QStringLiteral("... (%1 code units)").arg(text.size());
    return out;
}

QByteArray describe(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, written.ptr - buffer);
}

[[noreturn]] void fail(const char *rule, const QByteArray &detail = QByteArray())
{
    std::fprintf(stderr, "\nBroken rule: %s\n", rule);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.constData());
    if (currentCase) {
        const Case &c = *currentCase;
        std::fprintf(stderr, "  locale %s, target %d\n", qPrintable(c.locale.name()),
                     c.target ? int(*c.target) : -1);
        const char *names[boxCount] = {"F1", "S1", "F2", "S2"};
        for (int i = 0; i < boxCount; ++i)
            std::fprintf(stderr, "  %s: \"%s\"\n", names[i], qPrintable(escaped(c.texts[i])));
    }
    std::abort();
}

void require(bool holds, const char *rule, const QByteArray &detail = QByteArray())
{
    if (!holds)
        fail(rule, detail);
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Reading read(const QString &text)
{
    if (const std::optional<double> value = parseLeadingNumber(text))
        return {false, *value};
    return {true, 0};
}

Reading readUnder(const QLocale &locale, const QString &text)
{
    QLocale::setDefault(locale);
    return read(text);
}

// Whether the value is exactly what its 15 significant digits say.
bool hasAtMost15Digits(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, 14);
    double back = 0;
    std::from_chars(buffer, written.ptr, back);
    return back == value;
}

// The general form: sign, digits, the locale's separator with digits not ending in 0, exponent
// with sign and two or three digits; at most 15 significant digits.
void checkForm(const QString &shown, const QLocale &locale)
{
    static const QString pattern
            = QStringLiteral("^-?([0-9]+)(?:%1([0-9]*[1-9]))?(?:E[+-][0-9]{2,3})?$");
    static QHash<QString, QRegularExpression> forms;
    const QString separator = locale.decimalPoint();
    auto form = forms.find(separator);
    if (form == forms.end())
        form = forms.insert(separator,
                            QRegularExpression(pattern.arg(QRegularExpression::escape(separator))));
    const QRegularExpressionMatch match = form->match(shown);
    require(match.hasMatch(), "formatDouble writes the general form with the locale's separator",
            shown.toUtf8());
    QString digits = match.captured(1) + match.captured(2);
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    require(digits.size() <= 15, "formatDouble writes at most 15 significant digits",
            shown.toUtf8());
}

// What formatDouble writes reads back as the same value when the value has at most 15
// significant digits, and as a value written the same way in any case.
void checkReadsBack(double value, const QLocale &locale)
{
    QLocale::setDefault(locale);
    const QString shown = formatDouble(value);
    checkForm(shown, locale);
    const Reading back = read(shown);
    require(!back.overflow, "a formatted finite value reads back without overflow",
            describe(value) + " is written " + shown.toUtf8());
    if (hasAtMost15Digits(value))
        require(back.value == value, "a value of at most 15 digits reads back as itself",
                describe(value) + " is written " + shown.toUtf8() + ", read as "
                        + describe(back.value));
    require(formatDouble(back.value) == shown, "a formatted value read back is written the same",
            shown.toUtf8() + " reads as " + describe(back.value) + ", written "
                    + formatDouble(back.value).toUtf8());
}

void checkReading(const Reading &reading, const QLocale &locale)
{
    if (reading.overflow)
        return;
    require(std::isfinite(reading.value), "a box reads as a finite number or overflows",
            describe(reading.value));
    checkReadsBack(reading.value, locale);
}

// "," is a decimal separator under the Spanish locale just as "." is under both.
void checkLocalesAgree(const QString &text)
{
    static const QLocale cLocale = QLocale::c();
    static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QString fullStops = text;
    fullStops.replace(u',', u'.');
    const Reading underC = readUnder(cLocale, fullStops);
    const Reading underSpanish = readUnder(spanish, text);
    require(underC.overflow == underSpanish.overflow
                    && (underC.overflow || sameBits(underC.value, underSpanish.value)),
            "the Spanish reading equals the C reading with commas as full stops",
            describe(underC.value) + (underC.overflow ? " (overflow)" : "") + " against "
                    + describe(underSpanish.value) + (underSpanish.overflow ? " (overflow)" : ""));
}

enum class Expected { MissingData, OutOfRange, Solved };

struct Expectation
{
    Expected kind = Expected::Solved;
    double result = 0; // the exact quotient rounded once, when solved
};

Expectation expectationFor(PressQuantity target, const std::array<Reading, boxCount> &readings)
{
    const Relation &relation = relations[int(target)];
    for (PressQuantity quantity : relation.checkOrder) {
        const Reading &reading = readings[int(quantity)];
        if (reading.overflow)
            return {Expected::OutOfRange};
        if (reading.value == 0)
            return {Expected::MissingData};
    }
    const std::optional<double> result = exact::productQuotient(
            readings[int(relation.factor)].value, readings[int(relation.otherFactor)].value,
            readings[int(relation.divisor)].value);
    // Beyond the largest double, or too small for a double (rounded to zero).
    if (!result || *result == 0)
        return {Expected::OutOfRange};
    return {Expected::Solved, *result};
}

void checkUnsolved(const SolveOutcome &outcome)
{
    require(outcome.kind != SolveOutcome::Kind::Solved, "an outcome with a message is not solved");
}

void checkSolved(const SolveOutcome &outcome, double result, const QLocale &locale)
{
    require(outcome.kind == SolveOutcome::Kind::Solved, "a solved outcome says so");
    QLocale::setDefault(locale);
    checkForm(outcome.text, locale);
    const QString expected = formatDouble(result);
    require(outcome.text == expected, "a result is the exact quotient rounded once",
            outcome.text.toUtf8() + " for " + describe(result) + ", written " + expected.toUtf8());
    const Reading shown = read(outcome.text);
    require(!shown.overflow, "a result reads back without overflow", outcome.text.toUtf8());
    require(formatDouble(shown.value) == outcome.text, "a result read back is written the same",
            outcome.text.toUtf8());
}

PressInputs inputsOf(const std::array<QString, boxCount> &texts)
{
    return {texts[int(Q::F1)], texts[int(Q::S1)], texts[int(Q::F2)], texts[int(Q::S2)]};
}

void checkSolver(const Case &c, const std::array<Reading, boxCount> &readings)
{
    QLocale::setDefault(c.locale);
    const SolveOutcome outcome = solvePress(c.target, inputsOf(c.texts));
    if (!c.target) {
        require(!outcome.target && outcome.kind == SolveOutcome::Kind::NothingSelected
                        && outcome.text.isEmpty(),
                "with nothing selected nothing is read and nothing changes");
        checkUnsolved(outcome);
        return;
    }
    const PressQuantity target = *c.target;
    require(outcome.target == target, "the outcome is for the selected quantity");

    const Expectation expected = expectationFor(target, readings);
    switch (outcome.kind) {
    case SolveOutcome::Kind::NothingSelected:
        fail("a selected quantity is always answered");
    case SolveOutcome::Kind::MissingData:
        require(expected.kind == Expected::MissingData, "missing data only for a box reading 0");
        require(outcome.text == missingDataText, "missing data says \"Falta/n dato/s\"");
        checkUnsolved(outcome);
        break;
    case SolveOutcome::Kind::OutOfRange:
        require(expected.kind == Expected::OutOfRange,
                "out of range only for a box or a quotient beyond a double or too small for one",
                describe(expected.result));
        require(outcome.text == outOfRangeText, "out of range says \"Fuera de rango\"");
        checkUnsolved(outcome);
        break;
    case SolveOutcome::Kind::Solved:
        require(expected.kind == Expected::Solved,
                "solved only when the three boxes read non-zero and the quotient fits");
        checkSolved(outcome, expected.result, c.locale);
        break;
    }

    // The target's own box is never read, whatever it holds.
    std::array<QString, boxCount> overflowingTarget = c.texts;
    overflowingTarget[int(target)] = QStringLiteral("1E999");
    QLocale::setDefault(c.locale);
    const SolveOutcome again = solvePress(c.target, inputsOf(overflowingTarget));
    require(again.kind == outcome.kind && again.text == outcome.text,
            "the target's own box is never read");
}

QStringList decodeTexts(const uint8_t *data, size_t size, bool utf16)
{
    QStringList texts;
    if (utf16) {
        QString all(qsizetype(size / 2), Qt::Uninitialized);
        std::memcpy(all.data(), data, size / 2 * 2);
        texts = all.split(QChar(utf16Separator));
    } else {
        const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
        for (const QByteArray &part : bytes.split(utf8Separator))
            texts.append(QString::fromUtf8(part));
    }
    while (texts.size() < boxCount)
        texts.append(QString());
    return texts;
}

Case decode(const uint8_t *data, size_t size)
{
    Case c;
    const uint8_t flags = size > 0 ? data[0] : 0;
    const int targetChoice = (flags & 0x07) % 5;
    if (targetChoice < boxCount)
        c.target = PressQuantity(targetChoice);
    c.locale = (flags & 0x08) ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c();
    const QStringList texts
            = decodeTexts(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0, flags & 0x10);
    for (int i = 0; i < boxCount; ++i)
        c.texts[i] = texts.at(i);
    return c;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The number texts must not depend on the C library's locale: run under one that writes a
    // decimal comma, when it is installed.
    if (!setlocale(LC_NUMERIC, "es_ES.UTF-8"))
        std::fprintf(stderr, "es_ES.UTF-8 is not installed; LC_NUMERIC stays \"C\"\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Case c = decode(data, size);
    currentCase = &c;
    std::array<Reading, boxCount> readings;
    for (int i = 0; i < boxCount; ++i) {
        readings[i] = readUnder(c.locale, c.texts[i]);
        checkReading(readings[i], c.locale);
        checkLocalesAgree(c.texts[i]);
    }
    checkSolver(c, readings);
    currentCase = nullptr;
    return 0;
}
