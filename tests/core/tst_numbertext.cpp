// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberText.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Stands for the locales with a decimal full stop, where a comma ends a number.
QLocale fullStopLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Stands for the locales with a decimal comma, where the reader is expected to accept the full
// stop as well.
QLocale spanishLocale()
{
    return QLocale(QLocale::Spanish, QLocale::Spain);
}

// Comparing with == would take -0.0 and 0.0 as equal. Their bits differ in the sign, and the tests
// of negative zero rely on that.
bool sameBits(double actual, double expected)
{
    return std::bit_cast<quint64>(actual) == std::bit_cast<quint64>(expected);
}

// Seventeen significant digits are enough to tell any two different doubles apart, so the message
// cannot show the same number twice for a mismatch, as a shorter format could.
QByteArray mismatch(double actual, double expected)
{
    return "got " + QByteArray::number(actual, 'g', 17) + ", expected "
           + QByteArray::number(expected, 'g', 17);
}

// A number read, compared exactly, telling +0 from -0: QCOMPARE on doubles is fuzzy.
#define COMPARE_EXACTLY(actual, expected) \
    do { \
        const std::optional<double> actualValue = (actual); \
        const double expectedValue = (expected); \
        QVERIFY2(actualValue, "no number was read"); \
        QVERIFY2(sameBits(*actualValue, expectedValue), \
                 mismatch(*actualValue, expectedValue).constData()); \
    } while (false)

// Builds the very long inputs, up to a million digits, without writing them out.
QString repeated(QChar c, qsizetype count)
{
    return QString(count, c);
}

// For tests whose result is the same for all rows, such as an overflow: the row holds just the
// locale and the text, in the order of addTextColumns(). The locale's name in the tag tells apart
// the rows made from one text.
void addTextRow(const QLocale &locale, const char *tag, const QString &text)
{
    QTest::addRow("%s: %s", qPrintable(locale.name()), tag) << locale << text;
}

// Adds two rows, because the default locale decides what counts as a decimal sign while these
// texts must give the same result under both.
void addTextRowUnderBoth(const char *tag, const QString &text)
{
    addTextRow(fullStopLocale(), tag, text);
    addTextRow(spanishLocale(), tag, text);
}

// T is deduced from the argument and must be the exact type of the "expected" column, as Qt Test
// does not convert between them. That is why the rows for doubles pass 1000.0 and not 1000.
template<typename T>
void addRow(const QLocale &locale, const char *tag, const QString &text, T expected)
{
    QTest::addRow("%s: %s", qPrintable(locale.name()), tag) << locale << text << expected;
}

template<typename T>
void addRowUnderBoth(const char *tag, const QString &text, T expected)
{
    addRow(fullStopLocale(), tag, text, expected);
    addRow(spanishLocale(), tag, text, expected);
}

// These two columns come first in the tables that use them; a table with a result adds "expected"
// afterwards. The order must match what addTextRow() and addRow() stream into a row.
void addTextColumns()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
}

// About 1.7976931348623157E+308. The next step up would be 2^1024, and a text that rounds there
// counts as an overflow.
constexpr double largestDouble = std::numeric_limits<double>::max();
// About 4.94E-324. Values down to half of it still round to it, and smaller ones to zero.
constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();

} // namespace

// Tests reading numbers from text and writing them as text, under a default locale that most rows
// choose for themselves. parseLeadingNumber() takes the longest number at the start of a text,
// gives 0 when there is none, and gives no value when the number is too large for a double.
// parseInteger() is strict: the whole text must be a number, and it throws one exception for bad
// text and another for overflow. The formatting functions are checked on their own, and their
// output is also read back. The tests set the global default locale, and cleanup() puts it back.
class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void parseLeadingNumber_data();
    void parseLeadingNumber();
    void parseLeadingNumberRadixPrefixes_data();
    void parseLeadingNumberRadixPrefixes();
    void parseLeadingNumberDecimalSeparators_data();
    void parseLeadingNumberDecimalSeparators();
    void parseLeadingNumberRoundsCorrectly_data();
    void parseLeadingNumberRoundsCorrectly();
    void parseLeadingNumberOverflows_data();
    void parseLeadingNumberOverflows();
    void parseLeadingNumberSurvivesAnyText_data();
    void parseLeadingNumberSurvivesAnyText();

    void formatDouble_data();
    void formatDouble();
    void formatDoubleNonFinite_data();
    void formatDoubleNonFinite();
    void formattedResultReadsBack_data();
    void formattedResultReadsBack();
    void ignoresTheCLibraryLocale();

    void formatInteger_data();
    void formatInteger();

    void parseInteger_data();
    void parseInteger();
    void parseIntegerRejectsNonNumbers_data();
    void parseIntegerRejectsNonNumbers();
    void parseIntegerOverflows_data();
    void parseIntegerOverflows();

private:
    // Outside the slots section, so that Qt Test does not run it as a test. The slots that share
    // the columns locale, text and expected call it.
    void compareParsedNumber();
};

void TestNumberText::cleanup()
{
    // Qt Test calls this after each test function and data row, also after a failed one, so a
    // locale set by one row does not reach the next.
    QLocale::setDefault(QLocale::c());
}

void TestNumberText::parseLeadingNumber_data()
{
    addTextColumns();
    QTest::addColumn<double>("expected");

    // Leading blanks are skipped, and reading stops at the first character that cannot continue
    // the number, here the "k".
    addRowUnderBoth("spaces, 12.5 and a unit", QStringLiteral("  12.5 kg"), 12.5);
    addRowUnderBoth("minus, space and 3", QStringLiteral("- 3"), -3.0);
    addRowUnderBoth("full stop and 5", QStringLiteral(".5"), 0.5);
    addRowUnderBoth("1e3", QStringLiteral("1e3"), 1000.0);
    addRowUnderBoth("12abc", QStringLiteral("12abc"), 12.0);
    // Text without a number gives 0.0, and not an empty result, which is kept for overflow. The
    // messages below, which begin with letters, read as 0 for the same reason.
    addRowUnderBoth("empty", QString(), 0.0);
    addRowUnderBoth("letters only", QStringLiteral("abc"), 0.0);
    addRowUnderBoth("missing data message", QStringLiteral("Falta/n dato/s"), 0.0);
    addRowUnderBoth("out of range message", QStringLiteral("Fuera de rango"), 0.0);

    // Blanks are skipped between digits too, so "1 000" is one number, 1000.
    addRowUnderBoth("space between digits", QStringLiteral("1 000"), 1000.0);
    // Tab and line feed count as blanks: the digits 1, 0 and 0 join into 100.
    addRowUnderBoth("tab and line feed between digits", QStringLiteral("1\t0\n0"), 100.0);
    // Blanks may stand around the exponent's sign as well: this reads as 2E-2.
    addRowUnderBoth("blanks inside the exponent", QStringLiteral("2 E - 2"), 0.02);
    // Carriage return and no-break space are not among the blanks skipped, so in these two rows
    // the number ends at the first 1.
    addRowUnderBoth("carriage return ends the number", QStringLiteral("1\r2"), 1.0);
    addRowUnderBoth("no-break space ends the number", QStringLiteral("1\u00A0000"), 1.0);

    addRowUnderBoth("plus sign", QStringLiteral("+7"), 7.0);
    addRowUnderBoth("negative fraction", QStringLiteral("-2.5"), -2.5);
    addRowUnderBoth("minus before full stop", QStringLiteral("-.5"), -0.5);
    addRowUnderBoth("sign alone", QStringLiteral("+"), 0.0);
    // A minus without digits gives +0, not -0. The exact comparison tells this from the row "-0"
    // further down, where a digit was read.
    addRowUnderBoth("minus alone", QStringLiteral("-"), 0.0);
    addRowUnderBoth("full stop alone", QStringLiteral("."), 0.0);
    addRowUnderBoth("sign and full stop", QStringLiteral("-."), 0.0);
    addRowUnderBoth("two signs", QStringLiteral("--5"), 0.0);
    addRowUnderBoth("plus minus", QStringLiteral("+-5"), 0.0);
    addRowUnderBoth("trailing full stop", QStringLiteral("5."), 5.0);
    addRowUnderBoth("second full stop ends", QStringLiteral("1.2.3"), 1.2);

    // Without digits after it, the E is not part of the number, and the mantissa read so far
    // stands. The same holds for "1E+" and "1e--5".
    addRowUnderBoth("exponent without digits", QStringLiteral("1e"), 1.0);
    addRowUnderBoth("exponent sign without digits", QStringLiteral("1E+"), 1.0);
    addRowUnderBoth("exponent with two signs", QStringLiteral("1e--5"), 1.0);
    addRowUnderBoth("upper-case negative exponent", QStringLiteral("1E-2"), 0.01);
    addRowUnderBoth("exponent then text", QStringLiteral("2.5E+3x"), 2500.0);
    addRowUnderBoth("exponent after trailing full stop", QStringLiteral("1.E2"), 100.0);
    // An exponent needs a digit before it, so "E5" and ".E5" are 0.
    addRowUnderBoth("exponent without mantissa", QStringLiteral("E5"), 0.0);
    addRowUnderBoth("exponent after full stop alone", QStringLiteral(".E5"), 0.0);
    // The exponent is a whole number: reading ends at the full stop, leaving 1E2.
    addRowUnderBoth("fractional exponent stops", QStringLiteral("1E2.5"), 100.0);

    addRowUnderBoth("zero", QStringLiteral("0"), 0.0);
    // The sign of a zero that was read is kept, as the exact comparison checks.
    addRowUnderBoth("negative zero", QStringLiteral("-0"), -0.0);
    addRowUnderBoth("negative zero with exponent", QStringLiteral("-0.0E5"), -0.0);
    // Too small is not an overflow: the result is a zero with the text's sign, and there is a
    // value.
    addRowUnderBoth("underflow to zero", QStringLiteral("1E-400"), 0.0);
    addRowUnderBoth("negative underflow to zero", QStringLiteral("-1E-400"), -0.0);
    addRowUnderBoth("subnormal", QStringLiteral("1E-310"), 1e-310);
    // 4.9E-324 is not exactly representable; its nearest double is the smallest subnormal, about
    // 4.94E-324.
    addRowUnderBoth("smallest subnormal", QStringLiteral("4.9E-324"), smallestSubnormal);
    addRowUnderBoth("largest double", QStringLiteral("1.7976931348623157E+308"), largestDouble);
    // The limit for rounding down lies halfway between the largest double and 2^1024, near
    // 1.79769313486231581E308. This text is just below it, and the one ending in 59, among the
    // overflows, just above.
    addRowUnderBoth("rounds down to the largest double", QStringLiteral("1.7976931348623158E308"),
                    largestDouble);

    // The formatter writes INF and NAN, but the reader takes neither as a number.
    addRowUnderBoth("words INF and NAN are not numbers", QStringLiteral("INF"), 0.0);
    // Reading stops at the x, after the 0. Hexadecimal is written with &H.
    addRowUnderBoth("C hexadecimal form is not read", QStringLiteral("0x10"), 0.0);
    // Digits of other scripts do not count, even though Unicode classes them as decimal digits.
    addRowUnderBoth("Arabic-Indic digits are not read", QStringLiteral("\u0661\u0662"), 0.0);
    addRowUnderBoth("full-width digits are not read", QStringLiteral("\uFF11\uFF12"), 0.0);
    // Half of a surrogate pair is not valid text, and must simply end the reading like any other
    // foreign character.
    addRowUnderBoth("lone surrogate", QString(QChar(0xD800)) + QStringLiteral("5"), 0.0);
    addRowUnderBoth("digit after lone surrogate", QStringLiteral("5") + QChar(0xDC00), 5.0);
}

void TestNumberText::parseLeadingNumber()
{
    compareParsedNumber();
}

void TestNumberText::compareParsedNumber()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The default locale has to be set before the call, because the reader takes its decimal sign
    // from it.
    QLocale::setDefault(locale);
    // The macro's checks return from this function when they fail, not from the slot that called
    // it. The callers have nothing after the call, so nothing runs on.
    COMPARE_EXACTLY(::parseLeadingNumber(text), expected);
}

void TestNumberText::parseLeadingNumberRadixPrefixes_data()
{
    addTextColumns();
    QTest::addColumn<double>("expected");

    // Letters in either case work both as the prefix and as digits: F × 16 + F = 15 × 16 + 15 =
    // 255.
    addRowUnderBoth("&HFF", QStringLiteral("&HFF"), 255.0);
    addRowUnderBoth("&hff", QStringLiteral("&hff"), 255.0);
    addRowUnderBoth("&h1F", QStringLiteral("&h1F"), 31.0);
    addRowUnderBoth("&O17", QStringLiteral("&O17"), 15.0);
    addRowUnderBoth("&o17", QStringLiteral("&o17"), 15.0);
    // A prefix without a digit gives 0, like any text without a number.
    addRowUnderBoth("&H without digits", QStringLiteral("&H"), 0.0);
    addRowUnderBoth("&O without digits", QStringLiteral("&O"), 0.0);
    addRowUnderBoth("hex stops at a non-digit", QStringLiteral("&HFFxyz"), 255.0);
    addRowUnderBoth("hex with type suffix", QStringLiteral("&HFF&"), 255.0);
    // 9 is not an octal digit, so only the 1 is read.
    addRowUnderBoth("octal stops at 8", QStringLiteral("&O19"), 1.0);
    addRowUnderBoth("octal starting with 8", QStringLiteral("&O8"), 0.0);
    // Blanks are skipped here too, between the ampersand, the letter and the digits: &H10 is 16.
    addRowUnderBoth("blanks after the ampersand", QStringLiteral(" & H 1 0"), 16.0);
    // Neither a sign after the prefix nor one before it is accepted, so both of these rows give 0.
    addRowUnderBoth("hex has no sign", QStringLiteral("&H-1"), 0.0);
    addRowUnderBoth("sign before the prefix", QStringLiteral("-&H10"), 0.0);
    addRowUnderBoth("hex has no fraction", QStringLiteral("&H1.8"), 1.0);
    // In hexadecimal the E is a digit and not an exponent: 1 × 256 + 14 × 16 + 2 = 482.
    addRowUnderBoth("hex E is a digit", QStringLiteral("&H1E2"), 482.0);
    addRowUnderBoth("other letter after ampersand", QStringLiteral("&X10"), 0.0);
    addRowUnderBoth("ampersand alone", QStringLiteral("&"), 0.0);
    // The prefix counts only at the start; after digits the ampersand ends the number.
    addRowUnderBoth("prefix after a number", QStringLiteral("12&H1"), 12.0);
    // The value is unsigned at any length: FFFF is 65535 and not -1, as it would be in a signed
    // 16-bit integer.
    addRowUnderBoth("16 bits are not negative", QStringLiteral("&HFFFF"), 65535.0);
    addRowUnderBoth("32 bits are not negative", QStringLiteral("&HFFFFFFFF"), 4294967295.0);
    addRowUnderBoth("64 bits", QStringLiteral("&H8000000000000000"), 9223372036854775808.0);
    // One and twenty-one sevens are 64 one bits, 2^64 - 1. A double holds 53 significant bits, so
    // it rounds up to 2^64.
    addRowUnderBoth("octal 64 ones", QStringLiteral("&O1777777777777777777777"),
                    18446744073709551616.0);
    // This is 2^53 + 1, halfway between the doubles 2^53 and 2^53 + 2. The tie goes to the one
    // with an even significand, 2^53.
    addRowUnderBoth("hex tie rounds to even", QStringLiteral("&H20000000000001"),
                    9007199254740992.0);
    // This is 2^53 + 3, halfway between 2^53 + 2 and 2^53 + 4. Here the even significand is the
    // upper one, so the result ends in 996.
    addRowUnderBoth("hex above tie rounds up", QStringLiteral("&H20000000000003"),
                    9007199254740996.0);
    // 4 × 8^17 + 1 is again 2^53 + 1, so the octal reader has to break the tie in the same way.
    addRowUnderBoth("octal tie rounds to even", QStringLiteral("&O400000000000000001"),
                    9007199254740992.0);
    // Thirteen F and an 8 give 53 one bits and three zeros. With the 242 zero digits that makes
    // 1024 bits, (2^53 - 1) × 2^971, which needs no rounding.
    addRowUnderBoth("hex largest double", QStringLiteral("&HFFFFFFFFFFFFF8") + repeated(u'0', 242),
                    largestDouble);
    // Leading zeros add no magnitude: the number of digits alone must not count as an overflow.
    addRowUnderBoth("many leading zeros", repeated(u'0', 5000).prepend(QStringLiteral("&H")) + u'7',
                    7.0);
}

void TestNumberText::parseLeadingNumberRadixPrefixes()
{
    compareParsedNumber();
}

void TestNumberText::parseLeadingNumberDecimalSeparators_data()
{
    addTextColumns();
    QTest::addColumn<double>("expected");

    const QLocale fullStop = fullStopLocale();
    // With a decimal full stop the comma is an ordinary foreign character, so "3,5" is 3.
    addRow(fullStop, "comma ends the number", QStringLiteral("3,5"), 3.0);
    addRow(fullStop, "comma before digits", QStringLiteral(",5"), 0.0);
    addRow(fullStop, "comma then full stop", QStringLiteral("1,2.3"), 1.0);
    addRow(fullStop, "full stop then comma", QStringLiteral("1.2,3"), 1.2);
    // Group separators are not understood: "1,000.5" ends at the comma and gives 1.
    addRow(fullStop, "grouped thousands", QStringLiteral("1,000.5"), 1.0);
    addRow(QLocale::c(), "C locale comma", QStringLiteral("2,5"), 2.0);

    const QLocale spanish = spanishLocale();
    // With a decimal comma both signs work, whichever comes first, but a number takes just one of
    // them.
    addRow(spanish, "comma", QStringLiteral("2,5"), 2.5);
    addRow(spanish, "comma before digits", QStringLiteral("0,5"), 0.5);
    addRow(spanish, "leading comma", QStringLiteral(",5"), 0.5);
    addRow(spanish, "minus and leading comma", QStringLiteral("-,5"), -0.5);
    addRow(spanish, "full stop still works", QStringLiteral("2.5"), 2.5);
    addRow(spanish, "comma then full stop", QStringLiteral("1,2.3"), 1.2);
    addRow(spanish, "full stop then comma", QStringLiteral("1.2,3"), 1.2);
    addRow(spanish, "second comma ends", QStringLiteral("1,2,3"), 1.2);
    // The full stop is read as the decimal sign, giving 1.000, and the comma then ends the number.
    // The result is 1, not 1000.5.
    addRow(spanish, "grouped thousands stop at the comma", QStringLiteral("1.000,5"), 1.0);
    addRow(spanish, "comma and exponent", QStringLiteral("2,5E3"), 2500.0);
    addRow(spanish, "comma alone", QStringLiteral(","), 0.0);
    addRow(spanish, "blank after the comma", QStringLiteral("12, 5"), 12.5);
    addRow(spanish, "comma in the exponent ends", QStringLiteral("1E2,5"), 100.0);

    // The third locale shows that the separator comes from QLocale and is not a fixed choice of
    // comma or full stop: U+066B works here and the comma does not.
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    addRow(arabic, "Arabic decimal separator", QStringLiteral("1\u066B5"), 1.5);
    addRow(arabic, "comma is not Arabic", QStringLiteral("1,5"), 1.0);
}

void TestNumberText::parseLeadingNumberDecimalSeparators()
{
    compareParsedNumber();
}

void TestNumberText::parseLeadingNumberRoundsCorrectly_data()
{
    addTextColumns();
    QTest::addColumn<double>("expected");

    addRowUnderBoth("one tenth", QStringLiteral("0.1"), 0.1);
    addRowUnderBoth("pi to 60 digits",
                    QStringLiteral("3.14159265358979323846264338327950288419716939937510582097494"),
                    3.141592653589793);
    // 2^53 + 1 lies exactly between two doubles and goes to the even one, 2^53.
    addRowUnderBoth("2^53 + 1 ties to even", QStringLiteral("9007199254740993"),
                    9007199254740992.0);
    // A single 1 twenty-three places after the point breaks the tie, so digits beyond the
    // precision of a double cannot be dropped before rounding.
    addRowUnderBoth("just above the tie rounds up",
                    QStringLiteral("9007199254740993.00000000000000000000001"), 9007199254740994.0);
    // This value is just below the smallest normal double, about 2.2250738585072014E-308, where a
    // small error in rounding changes the result.
    addRowUnderBoth("hard near-subnormal case", QStringLiteral("2.2250738585072011e-308"),
                    2.2250738585072011e-308);
    // The text is nearer to the smallest normal double than to the subnormal under it, so it must
    // give the former.
    addRowUnderBoth("smallest normal, long form", QStringLiteral("2.2250738585072012e-308"),
                    2.2250738585072014e-308);
    // 10^400 is beyond a double, but the exponent brings it back to 1. Digits and exponent have to
    // be taken together before deciding on an overflow.
    addRowUnderBoth("400 zeros then a negative exponent",
                    QStringLiteral("1") + repeated(u'0', 400) + QStringLiteral("E-400"), 1.0);
    // The opposite case: 1E-401 alone would become zero, and multiplied by 1E+401 it is 1.
    addRowUnderBoth("400 fraction zeros then a positive exponent",
                    QStringLiteral("0.") + repeated(u'0', 400) + QStringLiteral("1E+401"), 1.0);
    // Ten thousand ones with the point moved 9999 places are 1.111…, that is, 10/9.
    addRowUnderBoth("ten thousand ones", repeated(u'1', 10000) + QStringLiteral("E-9999"),
                    10.0 / 9.0);
    // The digits and the exponent cancel again, now at a length that also shows whether the reader
    // copes with a million characters.
    addRowUnderBoth("million-digit integer part",
                    QStringLiteral("1") + repeated(u'0', 1000000) + QStringLiteral("E-1000000"),
                    1.0);
    // The exponent has twenty digits and does not fit in a 64-bit integer. If it wrapped around,
    // the result could be anything; it must count as very small and give 0.
    addRowUnderBoth("huge negative exponent digits", QStringLiteral("1E-99999999999999999999"),
                    0.0);
    addRow(spanishLocale(), "long digits around a comma",
           QStringLiteral("3,14159265358979323846264338327950288419716939937510582097494"),
           3.141592653589793);
}

void TestNumberText::parseLeadingNumberRoundsCorrectly()
{
    compareParsedNumber();
}

void TestNumberText::parseLeadingNumberOverflows_data()
{
    addTextColumns();

    addTextRowUnderBoth("1E+400", QStringLiteral("1E+400"));
    addTextRowUnderBoth("-1E+400", QStringLiteral("-1E+400"));
    // Just above the halfway point between the largest double and 2^1024, so it rounds beyond the
    // range.
    addTextRowUnderBoth("just beyond the largest double", QStringLiteral("1.7976931348623159E308"));
    addTextRowUnderBoth("400 digits", QStringLiteral("1") + repeated(u'0', 400));
    // The exponent itself is too large for a 64-bit integer and must still count as an overflow.
    addTextRowUnderBoth("huge exponent digits", QStringLiteral("1E99999999999999999999"));
    // The text after the number does not matter: the overflow is reported all the same.
    addTextRowUnderBoth("overflow with text after it", QStringLiteral("1E400 kg"));
    addTextRowUnderBoth("overflow with blanks", QStringLiteral(" 1 E 4 0 0"));
    // 256 F digits are 2^1024 - 1, which has 1024 bits, but rounding to 53 of them carries up to
    // 2^1024.
    addTextRowUnderBoth("hex 2^1024 - 1 rounds beyond", QStringLiteral("&H") + repeated(u'F', 256));
    addTextRowUnderBoth("hex 2^1024", QStringLiteral("&H1") + repeated(u'0', 256));
    // 350 octal digits of three bits each make 1050 bits.
    addTextRowUnderBoth("octal 1050 bits", QStringLiteral("&O") + repeated(u'7', 350));
    addTextRowUnderBoth("million hex digits", QStringLiteral("&H") + repeated(u'A', 1000000));
    // Under the Spanish locale alone: with a decimal full stop the reading would end at the comma,
    // with 1 as the result.
    addTextRow(spanishLocale(), "comma and huge exponent", QStringLiteral("1,8E308"));
}

void TestNumberText::parseLeadingNumberOverflows()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    // An empty optional is how the reader reports an overflow; it must return neither infinity nor
    // the largest double.
    QCOMPARE(::parseLeadingNumber(text), std::nullopt);
}

void TestNumberText::parseLeadingNumberSurvivesAnyText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en_US") << fullStopLocale();
    QTest::newRow("es_ES") << spanishLocale();
}

// Random texts, biased towards the characters the reader looks at, must give a finite number
// or no number (beyond the double range), and nothing else.
void TestNumberText::parseLeadingNumberSurvivesAnyText()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    // Digits, both decimal signs, exponent letters, signs, prefixes, blanks and the Arabic
    // separator: the characters with a part to play in a number.
    const QString alphabet = QStringLiteral("0123456789.,eE+-&HhOo \t\n\u066B");
    // The seed is fixed, so each run and both locales get the same texts and a failure can be
    // repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 5000; ++round) {
        // Ten texts of 100000 characters come first; the rest have from 0 to 39, so empty ones can
        // occur too.
        const int length = round < 10 ? 100000 : random.bounded(40);
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i) {
            // About one character in four is any 16-bit unit, lone surrogates included. The others
            // come from the alphabet, since purely random units would seldom form a number.
            text.append(random.bounded(4) == 0 ? QChar(char16_t(random.bounded(0x10000)))
                                               : alphabet[random.bounded(alphabet.size())]);
        }
        // An empty result is accepted here, as the text may hold a number that is too large. On
        // failure only the first 80 characters are shown.
        if (const std::optional<double> value = ::parseLeadingNumber(text))
            QVERIFY2(std::isfinite(*value), qPrintable(text.left(80)));
    }
}

void TestNumberText::formatDouble_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Each call gives the value with its text for both locales, so a row cannot be added for one
    // and forgotten for the other.
    const auto add
            = [](const char *tag, double value, const QString &fullStop, const QString &comma) {
                  QTest::addRow("en_US: %s", tag) << fullStopLocale() << value << fullStop;
                  QTest::addRow("es_ES: %s", tag) << spanishLocale() << value << comma;
              };
    add("whole number", 40.0, QStringLiteral("40"), QStringLiteral("40"));
    add("negative whole number", -40.0, QStringLiteral("-40"), QStringLiteral("-40"));
    add("zero", 0.0, QStringLiteral("0"), QStringLiteral("0"));
    // The minus of a negative zero is not shown, although the reader keeps it in "-0".
    add("negative zero", -0.0, QStringLiteral("0"), QStringLiteral("0"));
    // At most 15 significant digits are written; the zero before the decimal sign is not one of
    // them.
    add("one third", 1.0 / 3.0, QStringLiteral("0.333333333333333"),
        QStringLiteral("0,333333333333333"));
    add("two thirds round up", 2.0 / 3.0, QStringLiteral("0.666666666666667"),
        QStringLiteral("0,666666666666667"));
    add("two and a half", 2.5, QStringLiteral("2.5"), QStringLiteral("2,5"));
    add("negative fraction", -2.5, QStringLiteral("-2.5"), QStringLiteral("-2,5"));
    // The sum is 0.30000000000000004 as a double. Fifteen digits hide the error, and trailing
    // zeros are not written.
    add("tenths sum to 15 digits", 0.1 + 0.2, QStringLiteral("0.3"), QStringLiteral("0,3"));
    add("1E+20", 1e20, QStringLiteral("1E+20"), QStringLiteral("1E+20"));
    add("fifteen digits stay plain", 123456789012345.0, QStringLiteral("123456789012345"),
        QStringLiteral("123456789012345"));
    // Fifteen digits is the most a whole number can have in plain form; the next one, 1E+15,
    // already takes an exponent.
    add("largest plain whole number", 999999999999999.0, QStringLiteral("999999999999999"),
        QStringLiteral("999999999999999"));
    add("1E+15", 1e15, QStringLiteral("1E+15"), QStringLiteral("1E+15"));
    add("eighteen digits", 123456789012345678.0, QStringLiteral("1.23456789012346E+17"),
        QStringLiteral("1,23456789012346E+17"));
    // Rounding to 15 digits carries through all the nines to 1E+16, and the zeros that result are
    // dropped.
    add("sixteen nines round up", 9999999999999999.0, QStringLiteral("1E+16"),
        QStringLiteral("1E+16"));
    add("ten to the minus fourth", 0.0001, QStringLiteral("0.0001"), QStringLiteral("0,0001"));
    // Plain form ends at 0.0001. Below it the exponent is used, with at least two digits: E-05 and
    // not E-5.
    add("1E-05", 1e-5, QStringLiteral("1E-05"), QStringLiteral("1E-05"));
    add("small with mantissa", 1.5e-7, QStringLiteral("1.5E-07"), QStringLiteral("1,5E-07"));
    add("negative small", -1e-20, QStringLiteral("-1E-20"), QStringLiteral("-1E-20"));
    add("three-digit exponent", 1e100, QStringLiteral("1E+100"), QStringLiteral("1E+100"));
    add("three-digit negative exponent", 1e-100, QStringLiteral("1E-100"),
        QStringLiteral("1E-100"));
    // Rounded to nearest it would read "1.79769313486232E+308", beyond the largest double.
    add("largest double rounds toward zero", largestDouble, QStringLiteral("1.79769313486231E+308"),
        QStringLiteral("1,79769313486231E+308"));
    add("negative largest double", -largestDouble, QStringLiteral("-1.79769313486231E+308"),
        QStringLiteral("-1,79769313486231E+308"));
    // This value has 15 digits already and lies below the largest double, so nearest rounding
    // gives the same text and no special case is needed.
    add("just below where rounding overflows", 1.79769313486231e308,
        QStringLiteral("1.79769313486231E+308"), QStringLiteral("1,79769313486231E+308"));
    // Subnormals too are written with 15 digits, though they carry far fewer bits of precision.
    add("smallest subnormal", smallestSubnormal, QStringLiteral("4.94065645841247E-324"),
        QStringLiteral("4,94065645841247E-324"));
}

void TestNumberText::formatDouble()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    QCOMPARE(::formatDouble(value), expected);
}

void TestNumberText::formatDoubleNonFinite_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << infinity << QStringLiteral("INF");
    QTest::newRow("negative infinity") << -infinity << QStringLiteral("-INF");
    QTest::newRow("NaN") << nan << QStringLiteral("NAN");
    // The sign of a NaN is dropped, unlike that of an infinity.
    QTest::newRow("negative NaN") << -nan << QStringLiteral("NAN");
}

void TestNumberText::formatDoubleNonFinite()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    // One locale is enough, as these words have no decimal sign.
    QLocale::setDefault(spanishLocale());
    QCOMPARE(::formatDouble(value), expected);
}

// A result written into a box must read back as the value shown, under either locale.
void TestNumberText::formattedResultReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    // The value that the 15 written digits stand for, which may differ from the original: 1/3
    // comes back as 0.333333333333333.
    QTest::addColumn<double>("shown");

    for (const QLocale &locale : {fullStopLocale(), spanishLocale()}) {
        const auto add = [&locale](const char *tag, double value, double shown) {
            QTest::addRow("%s: %s", qPrintable(locale.name()), tag) << locale << value << shown;
        };
        add("two and a half", 2.5, 2.5);
        add("negative fraction", -0.75, -0.75);
        add("one third", 1.0 / 3.0, 0.333333333333333);
        add("1E+20", 1e20, 1e20);
        add("small with mantissa", 1.5e-7, 1.5e-7);
        add("eighteen digits", 123456789012345678.0, 1.23456789012346e17);
        // Were the largest double written rounded to nearest, as 1.79769313486232E+308, reading it
        // back would be an overflow. Rounded toward zero, it gives this slightly smaller number.
        add("largest double", std::numeric_limits<double>::max(), 1.79769313486231e308);
    }
}

void TestNumberText::formattedResultReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(double, shown);
    QLocale::setDefault(locale);
    // The value is written and read under the same locale, and the match must be exact to the bit.
    COMPARE_EXACTLY(::parseLeadingNumber(::formatDouble(value)), shown);
}

// The application object sets the C library's locale from the environment; a Spanish desktop
// must not change how numbers are read and written behind QLocale's back.
void TestNumberText::ignoresTheCLibraryLocale()
{
    // With a null pointer setlocale() changes nothing and returns the current name. Later calls
    // may overwrite that string, so it is copied into a QByteArray.
    const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
    // Restores the locale on any way out of the function, including the early returns that QSKIP
    // and a failed check make.
    const auto restore = qScopeGuard([&previous] { std::setlocale(LC_NUMERIC, previous.data()); });
    bool commaLocale = false;
    // Systems differ in the names and the locales installed, so several are tried; any with a
    // decimal comma will do.
    for (const char *name : {"es_ES.UTF-8", "es_ES.utf8", "es_ES", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // A null result means that the locale is not available. The decimal sign is then checked
        // as well, since the name alone does not prove that it is a comma.
        if (std::setlocale(LC_NUMERIC, name)
            && qstrcmp(std::localeconv()->decimal_point, ",") == 0) {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale)
        QSKIP("No C library locale with a decimal comma is installed (es_ES.UTF-8 wanted)");

    // The C library now uses a comma and QLocale a full stop. If either function went through the
    // C library, the 2.5 below would be written with a comma or read as 2.
    QLocale::setDefault(fullStopLocale());
    QCOMPARE(::formatDouble(2.5), QStringLiteral("2.5"));
    COMPARE_EXACTLY(::parseLeadingNumber(QStringLiteral("2.5")), 2.5);
    COMPARE_EXACTLY(::parseLeadingNumber(QStringLiteral("3,5")), 3.0);
    COMPARE_EXACTLY(::parseLeadingNumber(QStringLiteral("&HFF")), 255.0);
    // With both set to a comma, the results follow QLocale again.
    QLocale::setDefault(spanishLocale());
    QCOMPARE(::formatDouble(2.5), QStringLiteral("2,5"));
    COMPARE_EXACTLY(::parseLeadingNumber(QStringLiteral("2,5")), 2.5);
}

void TestNumberText::formatInteger_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("expected");

    for (const QLocale &locale : {fullStopLocale(), spanishLocale()}) {
        const auto add = [&locale](const char *tag, qint32 value, const QString &expected) {
            QTest::addRow("%s: %s", qPrintable(locale.name()), tag) << locale << value << expected;
        };
        add("zero", 0, QStringLiteral("0"));
        add("speed", 95, QStringLiteral("95"));
        add("minus one", -1, QStringLiteral("-1"));
        // QLocale would by default group the digits under en_US, as 1,000, and parseInteger()
        // rejects such a text.
        add("no group separator", 1000, QStringLiteral("1000"));
        add("largest 16 bits", 32767, QStringLiteral("32767"));
        add("smallest 16 bits", -32768, QStringLiteral("-32768"));
        add("largest", 2147483647, QStringLiteral("2147483647"));
        // Written as a subtraction because 2147483648 does not fit in a 32-bit int, and the minus
        // is applied after the literal.
        add("smallest", -2147483647 - 1, QStringLiteral("-2147483648"));
    }
}

void TestNumberText::formatInteger()
{
    QFETCH(QLocale, locale);
    QFETCH(qint32, value);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    QCOMPARE(::formatInteger(value), expected);
}

void TestNumberText::parseInteger_data()
{
    addTextColumns();
    QTest::addColumn<qint32>("expected");

    addRowUnderBoth("speed", QStringLiteral("150"), 150);
    // Blanks are accepted around the number but not inside it, unlike in parseLeadingNumber().
    addRowUnderBoth("surrounding spaces", QStringLiteral("  42 "), 42);
    addRowUnderBoth("surrounding tab and line feed", QStringLiteral("\t7\n"), 7);
    addRowUnderBoth("plus sign", QStringLiteral("+5"), 5);
    addRowUnderBoth("negative", QStringLiteral("-7"), -7);
    addRowUnderBoth("negative zero", QStringLiteral("-0"), 0);
    addRowUnderBoth("leading zeros", QStringLiteral("007"), 7);
    addRowUnderBoth("largest", QStringLiteral("2147483647"), 2147483647);
    addRowUnderBoth("smallest", QStringLiteral("-2147483648"), qint32(-2147483647 - 1));
    // The text is made once, while the table is built, and must be readable under both locales.
    addRowUnderBoth("formatted integer", ::formatInteger(-32768), -32768);
    addRowUnderBoth("formatted smallest", ::formatInteger(-2147483647 - 1),
                    qint32(-2147483647 - 1));
}

void TestNumberText::parseInteger()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(qint32, expected);
    QLocale::setDefault(locale);
    QCOMPARE(::parseInteger(text), expected);
}

void TestNumberText::parseIntegerRejectsNonNumbers_data()
{
    addTextColumns();

    addTextRowUnderBoth("empty", QString());
    addTextRowUnderBoth("blanks only", QStringLiteral("   "));
    addTextRowUnderBoth("letters", QStringLiteral("abc"));
    // parseLeadingNumber() reads 12 from this text; here whatever follows the digits makes the
    // whole text invalid.
    addTextRowUnderBoth("digits then letters", QStringLiteral("12abc"));
    addTextRowUnderBoth("sign alone", QStringLiteral("-"));
    addTextRowUnderBoth("plus alone", QStringLiteral("+"));
    addTextRowUnderBoth("two signs", QStringLiteral("--5"));
    // An exponent is refused even though 1e3 is a whole number, and so are the prefixes for
    // hexadecimal.
    addTextRowUnderBoth("exponent", QStringLiteral("1e3"));
    addTextRowUnderBoth("space inside", QStringLiteral("1 000"));
    addTextRowUnderBoth("C hexadecimal", QStringLiteral("0x10"));
    addTextRowUnderBoth("ampersand hexadecimal", QStringLiteral("&H10"));
    addTextRowUnderBoth("missing data message", QStringLiteral("Falta/n dato/s"));
    // Thirty nines would be an overflow, but the letter makes the text no number at all, and that
    // error takes precedence over the size.
    addTextRowUnderBoth("long digits then a letter", repeated(u'9', 30) + u'x');
    // Fractions and group separators are refused under each locale with its own signs: "10.000" is
    // not ten thousand in Spanish, nor "1,000" a thousand in English.
    addTextRow(fullStopLocale(), "fraction", QStringLiteral("1.5"));
    addTextRow(fullStopLocale(), "group separator", QStringLiteral("1,000"));
    addTextRow(spanishLocale(), "fraction", QStringLiteral("2,5"));
    addTextRow(spanishLocale(), "group separator", QStringLiteral("10.000"));
    addTextRow(spanishLocale(), "full stop", QStringLiteral("1.5"));
}

void TestNumberText::parseIntegerRejectsNonNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    // The type matters: bad text must give NumberFormatError, while a number that is merely too
    // large gives NumberOverflowError.
    QVERIFY_THROWS_EXCEPTION(NumberFormatError, ::parseInteger(text));
}

void TestNumberText::parseIntegerOverflows_data()
{
    addTextColumns();

    // The first whole numbers outside the range on each side, 2^31 and -2^31 - 1; the last ones
    // inside it are in parseInteger_data().
    addTextRowUnderBoth("just above 32 bits", QStringLiteral("2147483648"));
    addTextRowUnderBoth("just below 32 bits", QStringLiteral("-2147483649"));
    // 2^63 does not fit in a signed 64-bit integer either. Such texts must still be reported as
    // too large and not as bad text.
    addTextRowUnderBoth("just above 64 bits", QStringLiteral("9223372036854775808"));
    addTextRowUnderBoth("twenty digits", QStringLiteral("99999999999999999999"));
    addTextRowUnderBoth("negative twenty digits", QStringLiteral("-99999999999999999999"));
    addTextRowUnderBoth("plus twenty digits", QStringLiteral("+99999999999999999999"));
    // Surrounding blanks are as acceptable here as in a valid number, so the error is still the
    // overflow.
    addTextRowUnderBoth("twenty digits with spaces", QStringLiteral(" 99999999999999999999 "));
}

void TestNumberText::parseIntegerOverflows()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QVERIFY_THROWS_EXCEPTION(NumberOverflowError, ::parseInteger(text));
}

// The tests need no window, so this main() uses a QCoreApplication; the .moc include must follow
// the class, whose definition it relies on.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
