// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberText.h"

#include <QLocale>
#include <QStringView>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

NumberOverflowError::NumberOverflowError()
    : std::runtime_error("Desbordamiento")
{ }

NumberFormatError::NumberFormatError()
    : std::runtime_error("No coinciden los tipos")
{ }

namespace {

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

// A number as the scanners below write it: digits with an optional "-", ".", and "e" with its
// exponent (decimal), or hexadecimal digits alone.
struct PlainNumber
{
    std::string text;
    bool hexadecimal = false;
    bool negative = false;
    // Whether the magnitude is at least 1; from_chars does not tell an underflow from an overflow.
    bool atLeastOne = false;
};

// Read correctly rounded and independently of any locale. A magnitude below the smallest double
// is a (signed) zero; one beyond the largest double has no value.
std::optional<double> readPlainNumber(const PlainNumber &number)
{
    double value = 0.0;
    const char *first = number.text.data();
    const auto [end, error] = std::from_chars(first, first + number.text.size(), value,
                                              number.hexadecimal ? std::chars_format::hex
                                                                 : std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (number.atLeastOne)
            return std::nullopt;
        return number.negative ? -0.0 : 0.0;
    }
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
std::optional<double> readRadixNumber(QStringView digits, bool hexadecimal)
{
    std::string number;
    for (QChar c : digits) {
        if (!(hexadecimal ? isHexDigit(c) : isOctalDigit(c)))
            break;
        number += char(c.unicode());
    }
    if (number.empty())
        return 0.0;
    // Hexadecimal integers are read exactly and rounded correctly; a digit is there, so the
    // value is either 0 or at least 1.
    return readPlainNumber({hexadecimal ? number : octalToHex(number), true, false, true});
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

    // The leading number in the form from_chars reads; an empty text if it has no digit.
    PlainNumber leadingNumber()
    {
        readSign();
        const bool hasDigits = readMantissa();
        if (!hasDigits)
            return {};
        readExponent();
        // The power of ten of the first significant digit; only its sign matters, so the
        // exponent is saturated far beyond any text's length.
        const qint64 order
                = (m_integerDigits > 0 ? m_integerDigits - 1 : -m_fractionZeros - 1) + m_exponent;
        m_number.atLeastOne = m_hasSignificantDigit && order >= 0;
        return m_number;
    }

private:
    static constexpr qint64 exponentLimit = qint64(1) << 52;

    QChar at(qsizetype index) const { return index < m_text.size() ? m_text[index] : QChar(); }

    void readSign()
    {
        if (at(m_pos) == u'-') {
            m_number.text += '-';
            m_number.negative = true;
        }
        if (at(m_pos) == u'+' || at(m_pos) == u'-')
            ++m_pos;
    }

    qsizetype separatorLength() const
    {
        if (at(m_pos) == u'.')
            return 1;
        if (!m_otherSeparator.isEmpty() && m_text.sliced(m_pos).startsWith(m_otherSeparator))
            return m_otherSeparator.size();
        return 0;
    }

    void noteDigit(QChar digit, bool afterSeparator)
    {
        if (digit != u'0')
            m_hasSignificantDigit = true;
        if (!afterSeparator && m_hasSignificantDigit)
            ++m_integerDigits;
        else if (afterSeparator && !m_hasSignificantDigit)
            ++m_fractionZeros;
    }

    bool readMantissa()
    {
        bool hasDigits = false;
        bool hasSeparator = false;
        for (;;) {
            if (isAsciiDigit(at(m_pos))) {
                noteDigit(at(m_pos), hasSeparator);
                m_number.text += char(m_text[m_pos++].unicode());
                hasDigits = true;
            } else if (const qsizetype length = separatorLength(); length > 0 && !hasSeparator) {
                m_number.text += '.';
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
        bool negative = false;
        if (at(pos) == u'+' || at(pos) == u'-') {
            negative = at(pos) == u'-';
            exponent += char(m_text[pos++].unicode());
        }
        if (!isAsciiDigit(at(pos)))
            return;
        qint64 magnitude = 0;
        while (isAsciiDigit(at(pos))) {
            magnitude = qMin(magnitude * 10 + (m_text[pos].unicode() - u'0'), exponentLimit);
            exponent += char(m_text[pos++].unicode());
        }
        m_exponent = negative ? -magnitude : magnitude;
        m_number.text += exponent;
        m_pos = pos;
    }

    QStringView m_text;
    QString m_otherSeparator;
    qsizetype m_pos = 0;
    PlainNumber m_number;
    bool m_hasSignificantDigit = false;
    qint64 m_integerDigits = 0; // from the first significant digit to the separator
    qint64 m_fractionZeros = 0; // after the separator, before the first significant digit
    qint64 m_exponent = 0;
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

std::optional<double> parseLeadingNumber(const QString &text)
{
    const QString compact = withoutBlanks(text);
    if (compact.size() >= 2 && compact[0] == u'&') {
        const QChar radix = compact[1];
        if (radix == u'H' || radix == u'h')
            return readRadixNumber(QStringView(compact).sliced(2), true);
        if (radix == u'O' || radix == u'o')
            return readRadixNumber(QStringView(compact).sliced(2), false);
    }
    const PlainNumber number = DecimalScanner(compact).leadingNumber();
    if (number.text.empty())
        return 0.0;
    return readPlainNumber(number);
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
        value = 0.0; // negative zero would be written "-0"

    QString text = QString::number(value, 'G', 15);
    // Next to the largest double, rounding to 15 digits goes beyond it ("1.79769313486232E+308"):
    // such a result could not be read back. It is written rounded toward zero instead.
    const QByteArray written = text.toLatin1();
    double readBack = 0.0;
    if (std::abs(value) > 1
        && std::from_chars(written.begin(), written.end(), readBack).ec
                   == std::errc::result_out_of_range)
        text = QString::number(std::copysign(largestFifteenDigitDouble, value), 'G', 15);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

QString formatInteger(qint32 value)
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
