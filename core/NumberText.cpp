// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberText.h"

#include <QLocale>
#include <QStringView>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

NumberOverflowError::NumberOverflowError()
    : std::runtime_error("Desbordamiento")
{ }

NumberFormatError::NumberFormatError()
    : std::runtime_error("No coinciden los tipos")
{ }

namespace {

// strtod and snprintf follow LC_NUMERIC, which QCoreApplication takes from the environment (a
// Spanish desktop gives ","). While one of these lives, the calling thread uses the "C" rules.
class CNumericScope
{
public:
    CNumericScope()
        : m_previous(uselocale(cLocale()))
    { }
    ~CNumericScope() { uselocale(m_previous); }
    CNumericScope(const CNumericScope &) = delete;
    CNumericScope &operator=(const CNumericScope &) = delete;

private:
    static locale_t cLocale()
    {
        // Should newlocale fail, uselocale(0) leaves the thread's locale alone.
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return locale;
    }

    locale_t m_previous;
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isOctalDigit(QChar c)
{
    return c >= u'0' && c <= u'7';
}

QString withoutBlanks(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            compact.append(c);
    }
    return compact;
}

// The C library reads a number; beyond the double range it gives an infinity.
double readCNumber(const std::string &number)
{
    CNumericScope scope;
    const double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value))
        throw NumberOverflowError();
    return value;
}

// Three bits an octal digit, regrouped by four from the left after padding with leading zeros.
std::string octalToHex(const std::string &octal)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(octal.size());
    unsigned bits = 0;
    int pending = int((4 - octal.size() * 3 % 4) % 4);
    for (char digit : octal) {
        bits = (bits << 3) | unsigned(digit - '0');
        pending += 3;
        if (pending >= 4) {
            pending -= 4;
            hex += hexDigits[(bits >> pending) & 0xF];
        }
    }
    return hex;
}

// The digits after "&H" or "&O"; the value is a non-negative integer of any width.
double readRadixNumber(QStringView digits, bool hexadecimal)
{
    std::string number;
    for (QChar c : digits) {
        if (!(hexadecimal ? isHexDigit(c) : isOctalDigit(c)))
            break;
        number += char(c.unicode());
    }
    if (number.empty())
        return 0.0;
    // strtod reads hexadecimal integers exactly and rounds them correctly.
    return readCNumber("0x" + (hexadecimal ? number : octalToHex(number)));
}

// The decimal separator besides ".", if the default locale has another one.
QString otherDecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    return separator == QStringLiteral(".") ? QString() : separator;
}

class DecimalScanner
{
public:
    explicit DecimalScanner(QStringView text)
        : m_text(text)
        , m_otherSeparator(otherDecimalSeparator())
    { }

    // The leading number in the form strtod reads under "C"; empty if it has no digit.
    std::string leadingNumber()
    {
        readSign();
        const bool hasDigits = readMantissa();
        if (!hasDigits)
            return {};
        readExponent();
        return m_number;
    }

private:
    QChar at(qsizetype index) const { return index < m_text.size() ? m_text[index] : QChar(); }

    void readSign()
    {
        if (at(m_pos) == u'+' || at(m_pos) == u'-')
            m_number += char(m_text[m_pos++].unicode());
    }

    qsizetype separatorLength() const
    {
        if (at(m_pos) == u'.')
            return 1;
        if (!m_otherSeparator.isEmpty() && m_text.sliced(m_pos).startsWith(m_otherSeparator))
            return m_otherSeparator.size();
        return 0;
    }

    bool readMantissa()
    {
        bool hasDigits = false;
        bool hasSeparator = false;
        for (;;) {
            if (isAsciiDigit(at(m_pos))) {
                m_number += char(m_text[m_pos++].unicode());
                hasDigits = true;
            } else if (const qsizetype length = separatorLength(); length > 0 && !hasSeparator) {
                m_number += '.';
                m_pos += length;
                hasSeparator = true;
            } else {
                return hasDigits;
            }
        }
    }

    // Taken only when digits follow the letter and its optional sign.
    void readExponent()
    {
        if (at(m_pos) != u'E' && at(m_pos) != u'e')
            return;
        qsizetype pos = m_pos + 1;
        std::string exponent = "e";
        if (at(pos) == u'+' || at(pos) == u'-')
            exponent += char(m_text[pos++].unicode());
        if (!isAsciiDigit(at(pos)))
            return;
        while (isAsciiDigit(at(pos)))
            exponent += char(m_text[pos++].unicode());
        m_number += exponent;
        m_pos = pos;
    }

    QStringView m_text;
    QString m_otherSeparator;
    qsizetype m_pos = 0;
    std::string m_number;
};

bool isSignedDigitString(QStringView text, const QLocale &locale)
{
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.sliced(1);
    else if (text.startsWith(locale.negativeSign()))
        text = text.sliced(locale.negativeSign().size());
    else if (text.startsWith(locale.positiveSign()))
        text = text.sliced(locale.positiveSign().size());
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

} // namespace

double parseLeadingNumber(const QString &text)
{
    const QString compact = withoutBlanks(text);
    if (compact.size() >= 2 && compact[0] == u'&') {
        const QChar radix = compact[1];
        if (radix == u'H' || radix == u'h')
            return readRadixNumber(QStringView(compact).sliced(2), true);
        if (radix == u'O' || radix == u'o')
            return readRadixNumber(QStringView(compact).sliced(2), false);
    }
    const std::string number = DecimalScanner(compact).leadingNumber();
    return number.empty() ? 0.0 : readCNumber(number);
}

// The largest value with 15 significant digits that a double holds.
constexpr double largestFifteenDigitDouble = 1.79769313486231e308;

QString formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        value = 0.0; // "%G" would write negative zero as "-0"

    // The longest form, "-1.23456789012346E-308", takes 22 characters.
    char buffer[32];
    {
        CNumericScope scope;
        std::snprintf(buffer, sizeof buffer, "%.15G", value);
        // Next to the largest double, rounding to 15 digits goes beyond it
        // ("1.79769313486232E+308"): such a result could not be read back. It is written rounded
        // toward zero instead.
        if (std::isinf(std::strtod(buffer, nullptr)))
            std::snprintf(buffer, sizeof buffer, "%.15G",
                          std::copysign(largestFifteenDigitDouble, value));
    }
    QString text = QString::fromLatin1(buffer);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

QString formatInteger(qint16 value)
{
    return QString::number(value);
}

qint32 parseInteger(const QString &text)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong value = locale.toLongLong(trimmed, &ok);
    if (!ok) {
        // Digits too many even for 64 bits are still a number, only a large one.
        if (isSignedDigitString(trimmed, locale))
            throw NumberOverflowError();
        throw NumberFormatError();
    }
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw NumberOverflowError();
    return qint32(value);
}
