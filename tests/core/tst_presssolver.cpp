// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExactProductQuotient.h"
#include "PressSolver.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Tests the press calculation at two levels. solvePress goes from four box texts and a target to
// an outcome with a kind, a text and the readings, and the tables cover its results, its two error
// messages and the order in which boxes are checked. productQuotient goes from three doubles to
// a·b/c rounded once, or to nothing on overflow; it is compared bit by bit, first with chosen
// values and then with an exact reference on random operands. The random generators have fixed
// seeds, and the locale is set again before every row because it decides how numbers are read and
// written.
const QString missingDataText = QStringLiteral("Falta/n dato/s");
const QString outOfRangeText = QStringLiteral("Fuera de rango");
// A well-formed number past the largest double, about 1.8E+308. It stands for a box that holds a
// number which can't be represented, as opposed to one that holds no number.
const QString beyondDoubleRange = QStringLiteral("1E+400");

// English of the United States writes decimals with a full stop, which the literals in the tables
// rely on.
QLocale fullStopLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// The order is that of the fields in PressInputs and of the lists indexed by int(quantity) below.
constexpr PressQuantity allQuantities[]
        = {PressQuantity::F1, PressQuantity::S1, PressQuantity::F2, PressQuantity::S2};

const char *nameOf(PressQuantity quantity)
{
    // Indexed by the enumerator's value, so F1, S1, F2, S2 must stay numbered 0 to 3 in this
    // order; otherwise the row names would point at the wrong quantity.
    static const char *const names[] = {"F1", "S1", "F2", "S2"};
    return names[int(quantity)];
}

// The five columns shared by the solver's tables. A table adds its own columns after this call,
// and its rows stream the target and the four boxes first.
void addInputColumns()
{
    QTest::addColumn<PressQuantity>("target");
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("s2");
}

// == takes 0.0 and -0.0 as equal, and QCOMPARE forgives small differences between doubles.
// Comparing the bits shows a wrong sign of zero and an error in the last digit.
bool sameBits(double actual, double expected)
{
    return std::bit_cast<quint64>(actual) == std::bit_cast<quint64>(expected);
}

// Seventeen significant digits are enough to tell any two doubles apart; with fewer, a result
// wrong by one bit could print the same as the expected one.
QByteArray describe(double a, double b, double c, double actual, double expected)
{
    const auto number = [](double value) {
        return QByteArray::number(value, 'g', 17);
    };
    return "(" + number(a) + " * " + number(b) + ") / " + number(c) + ": got " + number(actual)
           + ", expected " + number(expected);
}

// A mantissa in [1, 2) with random low bits and a random sign, times 2^exponent.
double randomDouble(QRandomGenerator &random, int exponent)
{
    // The shift leaves 52 random bits, as many as a double stores after its leading 1. Scaled by
    // 2^-52 they lie in [0, 1), and adding 1 is exact.
    const double mantissa = 1.0 + std::ldexp(double(random.generate64() >> 12), -52);
    // With exponents below -1022 the result is subnormal and ldexp rounds low bits away; at -1074
    // one or two smallest subnormals are left.
    return std::ldexp(random.bounded(2) ? mantissa : -mantissa, exponent);
}

} // namespace

class TestPressSolver : public QObject
{
    Q_OBJECT

private slots:
    // Runs again before every row, so a test may change the default locale without restoring it.
    void init();

    void solves_data();
    void solves();
    void targetBoxIsNeverRead_data();
    void targetBoxIsNeverRead();
    void missingData_data();
    void missingData();
    void checkOrder_data();
    void checkOrder();
    void outOfRange_data();
    void outOfRange();
    void readsEachNeededBox_data();
    void readsEachNeededBox();
    void nothingSelected();
    // Without a table: the second calculation uses the text of the first, so the steps belong in
    // one run.
    void readsItsOwnResultsUnderSpanish();
    void commaEndsTheNumberUnderFullStopLocale();

    void productQuotient_data();
    void productQuotient();
    void productQuotientOverflows_data();
    void productQuotientOverflows();
    void productQuotientIsCorrectlyRounded_data();
    void productQuotientIsCorrectlyRounded();
    void productQuotientOfTypedNumbers();

private:
    // Declared outside the slots so that Qt Test doesn't run it as a test.
    void verifyNotSolved(const SolveOutcome &outcome, PressQuantity target, SolveOutcome::Kind kind,
                         const QString &text);
};

void TestPressSolver::init()
{
    // One test below switches to Spanish. Without this line the tests after it would run with a
    // decimal comma.
    QLocale::setDefault(fullStopLocale());
}

void TestPressSolver::solves_data()
{
    addInputColumns();
    // Added after the shared columns, so it is the last value in each row.
    QTest::addColumn<QString>("expected");

    // A zero in the box being solved for. If the solver read it, it would count as missing data
    // and the row would not solve.
    const QString unused = QStringLiteral("0");
    // Boxes follow the order F1, S1, F2, S2 whatever the target. Here F1 = S1 · F2/S2 = 2 ·
    // 1000/50 = 40.
    QTest::newRow("F1 from 2, 1000, 50")
            << PressQuantity::F1 << unused << QStringLiteral("2") << QStringLiteral("1000")
            << QStringLiteral("50") << QStringLiteral("40");
    // The divisor changes with the target: S2 = S1 · F2/F1 = 2 · 1000/40 = 50.
    QTest::newRow("S2 from 2, 40, 1000")
            << PressQuantity::S2 << QStringLiteral("40") << QStringLiteral("2")
            << QStringLiteral("1000") << unused << QStringLiteral("50");
    // S1 = F1 · S2/F2 = 40 · 50/1000 = 2.
    QTest::newRow("S1 from 40, 1000, 50")
            << PressQuantity::S1 << QStringLiteral("40") << unused << QStringLiteral("1000")
            << QStringLiteral("50") << QStringLiteral("2");
    // F2 = F1 · S2/S1 = 40 · 50/2 = 1000.
    QTest::newRow("F2 from 2, 40, 50")
            << PressQuantity::F2 << QStringLiteral("40") << QStringLiteral("2") << unused
            << QStringLiteral("50") << QStringLiteral("1000");
    // A negative box is a number like any other and isn't rejected; the sign goes through to the
    // result.
    QTest::newRow("F1 with a negative area")
            << PressQuantity::F1 << unused << QStringLiteral("-2") << QStringLiteral("1000")
            << QStringLiteral("50") << QStringLiteral("-40");
    QTest::newRow("F1 with two negatives")
            << PressQuantity::F1 << unused << QStringLiteral("-2") << QStringLiteral("-1000")
            << QStringLiteral("50") << QStringLiteral("40");
    // The number ends where the text stops being one, and a leading space is skipped, so a unit
    // after the number does no harm.
    QTest::newRow("F1 with units after the numbers")
            << PressQuantity::F1 << unused << QStringLiteral("2 cm2") << QStringLiteral("1000kg")
            << QStringLiteral(" 50 cm2") << QStringLiteral("40");
    // The prefixes &H and &O are read as base 16 and base 8: octal 1750 is 512 + 448 + 40 = 1000.
    QTest::newRow("F1 from hexadecimal and octal")
            << PressQuantity::F1 << unused << QStringLiteral("&H2") << QStringLiteral("&O1750")
            << QStringLiteral("50") << QStringLiteral("40");
    QTest::newRow("F2 with a fractional result")
            << PressQuantity::F2 << QStringLiteral("10") << QStringLiteral("4") << unused
            << QStringLiteral("1") << QStringLiteral("2.5");
    // Results are written with at most fifteen significant digits; a third fills them all.
    QTest::newRow("F1 one third") << PressQuantity::F1 << unused << QStringLiteral("1")
                                  << QStringLiteral("1") << QStringLiteral("3")
                                  << QStringLiteral("0.333333333333333");
    // The product, 1E+400, is not a double, but the result is. Multiplying first in plain doubles
    // would give infinity.
    QTest::newRow("F1 product beyond the double range")
            << PressQuantity::F1 << unused << QStringLiteral("1E+200") << QStringLiteral("1E+200")
            << QStringLiteral("1E+200") << QStringLiteral("1E+200");
    // The opposite case: the product, 1E-400, would become 0 and take the result with it.
    QTest::newRow("F1 product below the double range")
            << PressQuantity::F1 << unused << QStringLiteral("1E-200") << QStringLiteral("1E-200")
            << QStringLiteral("1E-200") << QStringLiteral("1E-200");
    QTest::newRow("S1 product beyond the double range")
            << PressQuantity::S1 << QStringLiteral("1E+300") << unused << QStringLiteral("1E+300")
            << QStringLiteral("1E+300") << QStringLiteral("1E+300");
    // 1E+308 · 1.5 lies just under the largest double, about 1.8E+308, and must not be taken for
    // an overflow.
    QTest::newRow("S2 near the largest double")
            << PressQuantity::S2 << QStringLiteral("1") << QStringLiteral("1E+308")
            << QStringLiteral("1.5") << unused << QStringLiteral("1.5E+308");
    // Rounding the product before dividing gave ...089 and ...631E+306.
    QTest::newRow("F1 from 116, 73.7, 859")
            << PressQuantity::F1 << unused << QStringLiteral("116") << QStringLiteral("73.7")
            << QStringLiteral("859") << QStringLiteral("9.95250291036088");
    // 50 times the largest double overflows, while dividing by 1200 first would round twice; the
    // last digits show whether the result was rounded once.
    QTest::newRow("S1 from 50, 1200 and the largest double")
            << PressQuantity::S1 << QStringLiteral("50") << unused << QStringLiteral("1200")
            << QStringLiteral("1.7976931348623157E308") << QStringLiteral("7.49038806192632E+306");
    // The exact result, 1E-322, lies among the subnormals, which are about 4.94E-324 apart. The
    // nearest is 20 of those steps, hence the text 9.88…E-323.
    QTest::newRow("F1 subnormal result")
            << PressQuantity::F1 << unused << QStringLiteral("1E-160") << QStringLiteral("1E-160")
            << QStringLiteral("1E+2") << QStringLiteral("9.88131291682493E-323");
}

void TestPressSolver::solves()
{
    QFETCH(PressQuantity, target);
    QFETCH(QString, f1);
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    QFETCH(QString, expected);

    // The braces fill PressInputs by position, so the order f1, s1, f2, s2 must match its fields.
    const SolveOutcome outcome = solvePress(target, {f1, s1, f2, s2});
    QCOMPARE(outcome.target, std::optional(target));
    QCOMPARE(outcome.kind, SolveOutcome::Kind::Solved);
    // The text is compared, not a number, so digits, exponent and decimal sign are all checked.
    QCOMPARE(outcome.text, expected);
}

// Each text would spoil the calculation if it were read: 1E+400 as out of range, 0 and the message
// as missing data. Three texts for four targets make twelve rows.
void TestPressSolver::targetBoxIsNeverRead_data()
{
    QTest::addColumn<PressQuantity>("target");
    QTest::addColumn<QString>("ownText");
    for (PressQuantity target : allQuantities) {
        QTest::addRow("%s holding 1E+400", nameOf(target)) << target << beyondDoubleRange;
        QTest::addRow("%s holding 0", nameOf(target)) << target << QStringLiteral("0");
        QTest::addRow("%s holding the message", nameOf(target)) << target << missingDataText;
    }
}

void TestPressSolver::targetBoxIsNeverRead()
{
    QFETCH(PressQuantity, target);
    QFETCH(QString, ownText);
    // With 4 in every needed box the result is 4 · 4/4 = 4 for any target, so one expected text
    // serves all the rows.
    PressInputs inputs{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"),
                       QStringLiteral("4")};
    // text() gives access to the box of a given quantity, so only the target's own box is
    // overwritten.
    inputs.text(target) = ownText;

    const SolveOutcome outcome = solvePress(target, inputs);
    QCOMPARE(outcome.kind, SolveOutcome::Kind::Solved);
    QCOMPARE(outcome.text, QStringLiteral("4"));
}

// A failed QCOMPARE returns from this helper but not from the test that called it, so the callers
// make it their last step.
void TestPressSolver::verifyNotSolved(const SolveOutcome &outcome, PressQuantity target,
                                      SolveOutcome::Kind kind, const QString &text)
{
    QCOMPARE(outcome.target, std::optional(target));
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.text, text);
}

void TestPressSolver::missingData_data()
{
    addInputColumns();
    // Sits in the target's box, where it must have no influence; the problem is in one of the
    // other three.
    const QString any = QStringLiteral("7");
    // S1 is the divisor for F2. A zero there is reported as missing data before any division takes
    // place.
    QTest::newRow("F2 with S1 at 0") << PressQuantity::F2 << QStringLiteral("40")
                                     << QStringLiteral("0") << any << QStringLiteral("50");
    // A typed zero counts as missing in every needed box, not just in the divisor.
    QTest::newRow("F1 with every box at 0")
            << PressQuantity::F1 << QStringLiteral("0") << QStringLiteral("0")
            << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("S1 with F2 empty") << PressQuantity::S1 << QStringLiteral("40") << any
                                      << QString() << QStringLiteral("50");
    QTest::newRow("S2 with F2 blank") << PressQuantity::S2 << QStringLiteral("40")
                                      << QStringLiteral("2") << QStringLiteral("   ") << any;
    // Text that doesn't start with a number gives no value and is treated like an empty box.
    QTest::newRow("S2 with F1 in letters") << PressQuantity::S2 << QStringLiteral("abc")
                                           << QStringLiteral("2") << QStringLiteral("1000") << any;
    // A message left in a box from an earlier calculation is text like any other, so it leads to
    // missing data and not to a number.
    QTest::newRow("F1 with the message in S2") << PressQuantity::F1 << any << QStringLiteral("2")
                                               << QStringLiteral("1000") << missingDataText;
    QTest::newRow("S1 with the message in F1") << PressQuantity::S1 << missingDataText << any
                                               << QStringLiteral("1000") << QStringLiteral("50");
    QTest::newRow("F2 with the range message in S2")
            << PressQuantity::F2 << QStringLiteral("40") << QStringLiteral("2") << any
            << outOfRangeText;
    // Negative zero equals zero, so the minus sign doesn't turn it into data.
    QTest::newRow("F2 with negative zero in S2")
            << PressQuantity::F2 << QStringLiteral("40") << QStringLiteral("2") << any
            << QStringLiteral("-0");
    // 1E-400 is too small for a double and becomes 0, so it counts as missing, unlike 1E+400,
    // which counts as out of range.
    QTest::newRow("F1 with S1 below the double range")
            << PressQuantity::F1 << any << QStringLiteral("1E-400") << QStringLiteral("1000")
            << QStringLiteral("50");
    QTest::newRow("S2 with hexadecimal zero in F1")
            << PressQuantity::S2 << QStringLiteral("&H0") << QStringLiteral("2")
            << QStringLiteral("1000") << any;
}

void TestPressSolver::missingData()
{
    QFETCH(PressQuantity, target);
    QFETCH(QString, f1);
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    // The kind and the text are checked together, so a right message with a wrong kind fails too.
    verifyNotSolved(solvePress(target, {f1, s1, f2, s2}), target, SolveOutcome::Kind::MissingData,
                    missingDataText);
}

// Each row puts a zero and a number beyond the double range in two of the boxes the target
// needs: whichever comes first in the target's check order decides the outcome.
void TestPressSolver::checkOrder_data()
{
    addInputColumns();
    QTest::addColumn<SolveOutcome::Kind>("kind");
    QTest::addColumn<QString>("text");

    const QString zero = QStringLiteral("0");
    const QString huge = beyondDoubleRange;
    const QString any = QStringLiteral("5");
    const auto missing = SolveOutcome::Kind::MissingData;
    const auto range = SolveOutcome::Kind::OutOfRange;
    // Builds a row and derives the message from the expected kind, so the two can't disagree
    // within the table.
    const auto add
            = [&](const char *tag, PressQuantity target, const QString &f1, const QString &s1,
                  const QString &f2, const QString &s2, SolveOutcome::Kind kind) {
                  QTest::newRow(tag) << target << f1 << s1 << f2 << s2 << kind
                                     << (kind == missing ? missingDataText : outOfRangeText);
              };
    // F1 reads S1, F2, S2.
    add("F1: zero S1 before huge F2", PressQuantity::F1, any, zero, huge, any, missing);
    // The same two boxes with zero and huge exchanged give the other outcome: the position in the
    // order decides, and neither problem outranks the other.
    add("F1: huge S1 before zero F2", PressQuantity::F1, any, huge, zero, any, range);
    add("F1: zero F2 before huge S2", PressQuantity::F1, any, any, zero, huge, missing);
    // With the pair above, this places F2 before S2, and the four rows together fix the order S1,
    // F2, S2.
    add("F1: huge F2 before zero S2", PressQuantity::F1, any, any, huge, zero, range);
    // S1 reads F1, F2, S2.
    add("S1: zero F1 before huge F2", PressQuantity::S1, zero, any, huge, any, missing);
    // F1 comes before S2; the box between them, F2, holds a harmless 5.
    add("S1: huge F1 before zero S2", PressQuantity::S1, huge, any, any, zero, range);
    add("S1: zero F2 before huge S2", PressQuantity::S1, any, any, zero, huge, missing);
    // F2, the divisor for S1, is checked before S2, so the divisor is not left to the end.
    add("S1: huge F2 before zero S2", PressQuantity::S1, any, any, huge, zero, range);
    // F2 reads S1, F1, S2.
    add("F2: zero S1 before huge F1", PressQuantity::F2, huge, zero, any, any, missing);
    // The order for F2 starts with S1, its divisor, although F1 is the first box.
    add("F2: huge S1 before zero F1", PressQuantity::F2, zero, huge, any, any, range);
    add("F2: zero F1 before huge S2", PressQuantity::F2, zero, any, any, huge, missing);
    // F1 before S2 completes the order S1, F1, S2.
    add("F2: huge F1 before zero S2", PressQuantity::F2, huge, any, any, zero, range);
    // S2 reads S1, F1, F2.
    add("S2: zero S1 before huge F1", PressQuantity::S2, huge, zero, any, any, missing);
    add("S2: huge S1 before zero F1", PressQuantity::S2, zero, huge, any, any, range);
    add("S2: zero F1 before huge F2", PressQuantity::S2, zero, any, huge, any, missing);
    // F1 before F2 completes S1, F1, F2. The order differs between targets, so one fixed loop over
    // the boxes could not replace it.
    add("S2: huge F1 before zero F2", PressQuantity::S2, huge, any, zero, any, range);
}

void TestPressSolver::checkOrder()
{
    QFETCH(PressQuantity, target);
    QFETCH(QString, f1);
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    QFETCH(SolveOutcome::Kind, kind);
    QFETCH(QString, text);
    verifyNotSolved(solvePress(target, {f1, s1, f2, s2}), target, kind, text);
}

void TestPressSolver::outOfRange_data()
{
    addInputColumns();
    // As in the table of missing data, this is the target's own box and must play no part.
    const QString any = QStringLiteral("9");
    // Every box is a valid number and only the result fails: 1E+300 · 1E+300/1E-300 = 1E+900.
    QTest::newRow("F1 quotient beyond the largest double")
            << PressQuantity::F1 << any << QStringLiteral("1E+300") << QStringLiteral("1E+300")
            << QStringLiteral("1E-300");
    QTest::newRow("S1 negative quotient beyond the double range")
            << PressQuantity::S1 << QStringLiteral("-1E+300") << any << QStringLiteral("1E-300")
            << QStringLiteral("1E+300");
    // The product, 1E+300, still fits a double; the division by 1E-200 takes it to 1E+500. The
    // quotient needs checking too.
    QTest::newRow("F2 plain product, quotient beyond")
            << PressQuantity::F2 << QStringLiteral("1E+200") << QStringLiteral("1E-200") << any
            << QStringLiteral("1E+100");
    // 1E-309 is subnormal but not zero, so it is accepted as a divisor, and 1/1E-309 = 1E+309 is
    // too large.
    QTest::newRow("S1 divided by a subnormal") << PressQuantity::S1 << QStringLiteral("1") << any
                                               << QStringLiteral("1E-309") << QStringLiteral("1");
    // Nonzero operands whose exact result is nonzero but rounds to zero.
    QTest::newRow("F1 quotient below the smallest double")
            << PressQuantity::F1 << any << QStringLiteral("3")
            << QStringLiteral("4.94065645841247E-324") << QStringLiteral("48");
    // About 1E-900 would round to 0. It is reported as out of range, since no nonzero force and
    // areas give a result of exactly zero.
    QTest::newRow("F1 product and quotient below the double range")
            << PressQuantity::F1 << any << QStringLiteral("1E-300") << QStringLiteral("1E-300")
            << QStringLiteral("1E+300");
    // The result would round to negative zero, which must be recognised as an underflow as well.
    QTest::newRow("S2 negative quotient below the double range")
            << PressQuantity::S2 << QStringLiteral("1E+300") << QStringLiteral("-1E-300")
            << QStringLiteral("1E-300") << any;
    // Here the box itself is too large, so the outcome is settled before any calculation.
    QTest::newRow("S2 reading 1E+400") << PressQuantity::S2 << beyondDoubleRange
                                       << QStringLiteral("2") << QStringLiteral("1000") << any;
    // 300 hexadecimal digits F make almost 2^1200, past the limit of a double near 2^1024. Being
    // too large counts the same in any base.
    QTest::newRow("F1 reading a long hexadecimal")
            << PressQuantity::F1 << any << QStringLiteral("&H") + QString(300, u'F')
            << QStringLiteral("1000") << QStringLiteral("50");
}

void TestPressSolver::outOfRange()
{
    QFETCH(PressQuantity, target);
    QFETCH(QString, f1);
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    verifyNotSolved(solvePress(target, {f1, s1, f2, s2}), target, SolveOutcome::Kind::OutOfRange,
                    outOfRangeText);
}

// The outcome carries all three needed boxes as read, past the first problem, for the working
// line; the target's own box stays unread.
void TestPressSolver::readsEachNeededBox_data()
{
    // The two lists added to the shared columns have one entry for each box, the target's
    // included.
    addInputColumns();
    QTest::addColumn<QList<BoxReading::State>>("states"); // F1, S1, F2, S2
    QTest::addColumn<QList<double>>("values");

    using S = BoxReading::State;
    // The target's box holds junk and must be reported as not read, with the value 0, rather than
    // as missing.
    QTest::newRow("F1 from three numbers")
            << PressQuantity::F1 << QStringLiteral("junk") << QStringLiteral("2")
            << QStringLiteral("1000") << QStringLiteral("50")
            << QList{S::NotRead, S::Number, S::Number, S::Number} << QList{0.0, 2.0, 1000.0, 50.0};
    // S1 already decides the outcome, yet F2 and S2 must still be read and given a state of their
    // own. A box without a usable number has the value 0.
    QTest::newRow("F1 reads on past a missing box")
            << PressQuantity::F1 << QStringLiteral("1") << QStringLiteral("0") << beyondDoubleRange
            << QStringLiteral("abc") << QList{S::NotRead, S::Missing, S::OutOfRange, S::Missing}
            << QList{0.0, 0.0, 0.0, 0.0};
    // &HFF is 255. The row gives each of the four boxes a different state.
    QTest::newRow("S1 from hexadecimal, too large and zero")
            << PressQuantity::S1 << QStringLiteral("&HFF") << QStringLiteral("9")
            << beyondDoubleRange << QStringLiteral("0")
            << QList{S::Number, S::NotRead, S::OutOfRange, S::Missing}
            << QList{255.0, 0.0, 0.0, 0.0};
    // 1E-400 reads as missing and -2 as a number, while 1E+400 in the target's box must leave no
    // trace.
    QTest::newRow("S2 with an underflow and a negative")
            << PressQuantity::S2 << QStringLiteral("4") << QStringLiteral("1E-400")
            << QStringLiteral("-2") << beyondDoubleRange
            << QList{S::Number, S::Missing, S::Number, S::NotRead} << QList{4.0, 0.0, -2.0, 0.0};
}

void TestPressSolver::readsEachNeededBox()
{
    QFETCH(PressQuantity, target);
    QFETCH(QString, f1);
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    QFETCH(QList<BoxReading::State>, states);
    QFETCH(QList<double>, values);

    const SolveOutcome outcome = solvePress(target, {f1, s1, f2, s2});
    // The formula may be absent, so it is verified before the next line dereferences it.
    QVERIFY(outcome.formula);
    QCOMPARE(outcome.formula->target, target);
    for (PressQuantity quantity : allQuantities) {
        // Readings are stored at the position of their quantity, not in the order in which the
        // target checks them.
        const BoxReading &reading = outcome.readings[int(quantity)];
        QCOMPARE(reading.state, states[int(quantity)]);
        QCOMPARE(reading.value, values[int(quantity)]);
    }
}

void TestPressSolver::nothingSelected()
{
    // Two numbers that are too large, a zero and letters: each would produce an error message if
    // any box were read without a target.
    const PressInputs inputs{beyondDoubleRange, beyondDoubleRange, QStringLiteral("0"),
                             QStringLiteral("abc")};
    const SolveOutcome outcome = solvePress(std::nullopt, inputs);
    QVERIFY(!outcome.target);
    QCOMPARE(outcome.kind, SolveOutcome::Kind::NothingSelected);
    // Without a target there is nothing to report, so the text is empty and no message appears.
    QVERIFY(outcome.text.isEmpty());
    QVERIFY(!outcome.formula);
    for (const BoxReading &reading : outcome.readings)
        QCOMPARE(reading.state, BoxReading::State::NotRead);
}

// Under a Spanish locale a result is written "2,5" and must count as 2.5 when used again.
void TestPressSolver::readsItsOwnResultsUnderSpanish()
{
    // Replaces the locale set by init(), which puts the full stop back before the next test.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // 2 · 5/4 = 2.5, written with a comma.
    const SolveOutcome first
            = solvePress(PressQuantity::F1, {QStringLiteral("0"), QStringLiteral("2"),
                                             QStringLiteral("5"), QStringLiteral("4")});
    QCOMPARE(first.text, QStringLiteral("2,5"));

    // 2.5 · 2/5 = 1. If reading stopped at the comma, the box would count as 2 and the result
    // would be 0,8.
    const SolveOutcome second
            = solvePress(PressQuantity::S1, {first.text, QStringLiteral("0"), QStringLiteral("5"),
                                             QStringLiteral("2")});
    QCOMPARE(second.text, QStringLiteral("1"));

    // A typed comma works like a written one: 0.5 · 3/1 = 1.5. Stopping at the comma would leave
    // 0, which is missing data.
    const SolveOutcome typed
            = solvePress(PressQuantity::F1, {QStringLiteral("0"), QStringLiteral("0,5"),
                                             QStringLiteral("3"), QStringLiteral("1")});
    QCOMPARE(typed.text, QStringLiteral("1,5"));
}

void TestPressSolver::commaEndsTheNumberUnderFullStopLocale()
{
    // The comma is no decimal sign here, so "3,5" is read as 3 and 3 · 2/1 = 6. Reading 3.5 would
    // give 7, and skipping the comma 70.
    const SolveOutcome outcome
            = solvePress(PressQuantity::F1, {QStringLiteral("0"), QStringLiteral("3,5"),
                                             QStringLiteral("2"), QStringLiteral("1")});
    QCOMPARE(outcome.text, QStringLiteral("6"));
}

// The expected values are compared by their bits, so the literals have as many digits as they need
// to name one double.
void TestPressSolver::productQuotient_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("expected");

    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double smallest = std::numeric_limits<double>::denorm_min();
    QTest::newRow("2 x 1000 / 50") << 2.0 << 1000.0 << 50.0 << 40.0;
    QTest::newRow("-2 x 1000 / 50") << -2.0 << 1000.0 << 50.0 << -40.0;
    QTest::newRow("2 x 1000 / 40") << 2.0 << 1000.0 << 40.0 << 50.0;
    // A single division of exact operands is already correctly rounded, so 1.0 / 3.0 can serve as
    // the expected value.
    QTest::newRow("1 x 1 / 3") << 1.0 << 1.0 << 3.0 << 1.0 / 3.0;
    // The square is far beyond the range, but the quotient is the largest double itself and must
    // come back without losing a bit.
    QTest::newRow("largest squared over itself") << largest << largest << largest << largest;
    QTest::newRow("largest doubled over four") << largest << 2.0 << 4.0 << largest / 2;
    // The square of the smallest subnormal would vanish in a double; dividing it by itself must
    // restore it.
    QTest::newRow("smallest squared over itself") << smallest << smallest << smallest << smallest;
    // 2^-1000 · 2^-60/2 = 2^-1061, which a subnormal holds exactly, so there is no rounding to
    // excuse a difference.
    QTest::newRow("subnormal quotient of powers of two")
            << std::ldexp(1.0, -1000) << std::ldexp(1.0, -60) << 2.0 << std::ldexp(1.0, -1061);
    // The product rounded to a double first would give 9.9525029103608862 and infinity.
    QTest::newRow("116 x 73.7 / 859") << 116.0 << 73.7 << 859.0 << 9.9525029103608844;
    // Here the rounded product would be infinite, although the quotient is an ordinary number.
    QTest::newRow("50 x largest / 1200") << 50.0 << largest << 1200.0 << 7.4903880619263159e+306;
    // 3 x 3002399751580331 = 2^53 + 1 and 3 x 3002399751580333 = 2^53 + 7: halfway between two
    // doubles (two apart there), each goes to the one with the even mantissa.
    QTest::newRow("a tie rounds down to even")
            << 3.0 << 3002399751580331.0 << 1.0 << 9007199254740992.0;
    QTest::newRow("a tie rounds up to even")
            << 3.0 << 3002399751580333.0 << 1.0 << 9007199254741000.0;
    // The exact value is 1.5 smallest subnormals, halfway between 1 and 2 of them; the even one is
    // 2.
    QTest::newRow("subnormal tie rounds to even") << smallest << 3.0 << 2.0 << 2 * smallest;
    // Half a step lies between 0 and 1 steps, and 0 is the even one.
    QTest::newRow("half the smallest subnormal rounds to zero") << smallest << 1.0 << 2.0 << 0.0;
    // The second factor is the next double above 1, so the value lies just past the halfway point
    // and has to round up instead of going to even.
    QTest::newRow("just above half the smallest subnormal rounds up")
            << smallest << 1.0000000000000002 << 2.0 << smallest;
    QTest::newRow("zero first") << 0.0 << 1000.0 << 50.0 << 0.0;
    // Zero keeps the sign that the three operands give it: a positive zero over a negative divisor
    // is -0.0.
    QTest::newRow("zero second, negative divisor") << 2.0 << 0.0 << -50.0 << -0.0;
    // The largest double over the smallest subnormal would overflow, so a zero operand must settle
    // the result before any scaling.
    QTest::newRow("negative zero over the smallest subnormal")
            << -0.0 << largest << smallest << -0.0;
    // At this level an underflow is a proper result, zero. Calling it out of range is left to
    // solvePress, whose table expects that for operands like these.
    QTest::newRow("underflow to zero") << 1e-300 << 1e-300 << 1e300 << 0.0;
    QTest::newRow("negative underflow to negative zero") << -1e-300 << 1e-300 << 1e300 << -0.0;
    // The mantissas' quotient rounds to exactly 0.75, which scaled lies halfway between one and
    // two smallest subnormals and would round to two; the true quotient lies just below the
    // halfway point, so rounding once, as plain arithmetic does, gives one.
    QTest::newRow("subnormal near a tie rounds once")
            << std::ldexp(0.75 - std::ldexp(1.0, -53), -1000) << 1.0
            << std::ldexp(1.0 - std::ldexp(1.0, -53), 73) << smallest;
}

void TestPressSolver::productQuotient()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, expected);
    // The leading :: is needed: inside the class the plain name means this test slot, not the
    // function under test.
    const std::optional<double> result = ::productQuotient(a, b, c);
    // An empty result means overflow, so it is ruled out before the value is dereferenced.
    QVERIFY(result);
    QVERIFY2(sameBits(*result, expected), describe(a, b, c, *result, expected).constData());
}

// No expected column: every row must give an empty result, whichever step goes past the range.
void TestPressSolver::productQuotientOverflows_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");

    constexpr double largest = std::numeric_limits<double>::max();
    QTest::newRow("scaled product, quotient beyond") << 1e300 << 1e300 << 1e-300;
    QTest::newRow("negative quotient beyond") << -1e300 << 1e300 << 1e-300;
    // Dividing by 0.5 doubles the largest double; the product itself is still in range.
    QTest::newRow("plain product, quotient beyond") << largest << 1.0 << 0.5;
    QTest::newRow("largest doubled") << largest << 2.0 << 1.0;
    // 1/2^-1074 = 2^1074, while doubles end just below 2^1024.
    QTest::newRow("divided by the smallest subnormal")
            << 1.0 << 1.0 << std::numeric_limits<double>::denorm_min();
}

void TestPressSolver::productQuotientOverflows()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    // Overflow is an empty optional and not an infinity, so a caller can't carry on with it by
    // accident.
    QCOMPARE(::productQuotient(a, b, c), std::nullopt);
}

// Random operands of each magnitude against the exact reference, overflow included. Rows give
// the range of the binary exponents of a, b and c.
void TestPressSolver::productQuotientIsCorrectlyRounded_data()
{
    QTest::addColumn<QList<int>>("exponents"); // lowest and highest for a, then b, then c
    // Neither product nor quotient comes near the limits, so this row tests the rounding alone.
    QTest::newRow("everyday magnitudes") << QList{-30, 30, -30, 30, -30, 30};
    // The exponents of a and b add up to between 900 and 2046, on both sides of the limit of 1023,
    // so the change to scaled working is covered too.
    QTest::newRow("products beyond the largest double") << QList{450, 1023, 450, 1023, 0, 1023};
    QTest::newRow("products below the smallest normal")
            << QList{-1074, -450, -1074, -450, -1022, 0};
    // b and c move the quotient by up to about sixteen powers of two, so that some results fit and
    // others overflow.
    QTest::newRow("quotients near the largest double") << QList{1000, 1023, -8, 8, -8, 8};
    // The first operand is subnormal or close to it, and the quotients fall where doubles have
    // fewer bits and rounding happens at a higher position.
    QTest::newRow("quotients near the subnormals") << QList{-1074, -1000, -30, 30, -30, 30};
    QTest::newRow("any magnitude") << QList{-1074, 1023, -1074, 1023, -1074, 1023};
}

void TestPressSolver::productQuotientIsCorrectlyRounded()
{
    QFETCH(QList<int>, exponents);
    // The fixed seed repeats the same operands in every run, so a failure can be reproduced. Each
    // row starts its own generator.
    QRandomGenerator random(1662);
    // Takes the pair of limits of operand 0, 1 or 2 from the flat list. bounded() leaves out its
    // upper limit, hence the + 1.
    const auto operand = [&](int which) {
        return randomDouble(random,
                            random.bounded(exponents[2 * which], exponents[2 * which + 1] + 1));
    };
    for (int i = 0; i < 100000; ++i) {
        // Drawn in three statements because the order in which a call's arguments are evaluated is
        // not fixed, and the seed would then not settle which operand gets which number.
        const double a = operand(0);
        const double b = operand(1);
        const double c = operand(2);
        if (c == 0) // a subnormal exponent too low for any bit
            continue;
        const std::optional<double> expected = exact::productQuotient(a, b, c);
        const std::optional<double> result = ::productQuotient(a, b, c);
        // First both must agree on whether there is an overflow; only when there is a result are
        // the bits compared, so neither empty optional is dereferenced. In the message an overflow
        // is printed as infinity.
        QVERIFY2(result.has_value() == expected.has_value()
                         && (!result || sameBits(*result, *expected)),
                 describe(a, b, c, result.value_or(INFINITY), expected.value_or(INFINITY))
                         .constData());
    }
}

// What a student types: numbers of up to six digits with up to three decimals, where rounding
// the product first gave a wrong last digit about once in 400 calculations.
void TestPressSolver::productQuotientOfTypedNumbers()
{
    QRandomGenerator random(859);
    const auto typed = [&random] {
        static constexpr double scales[] = {1, 10, 100, 1000};
        // A whole number from 1 to 999999 over a power of ten, such as 73700/1000. The division
        // rounds to the same double as typing 73.7, and the result is never zero, so c is a valid
        // divisor.
        return double(random.bounded(1, 1000000)) / scales[random.bounded(4)];
    };
    for (int i = 0; i < 200000; ++i) {
        const double a = typed();
        const double b = typed();
        const double c = typed();
        // Dereferenced without a check: with operands between 0.001 and 999999 the quotient stays
        // below about 1E+15 and can't overflow.
        const double expected = *exact::productQuotient(a, b, c);
        const double result = *::productQuotient(a, b, c);
        QVERIFY2(sameBits(result, expected), describe(a, b, c, result, expected).constData());
    }
}

// Starts the tests under a QCoreApplication, without a graphical interface; the class has Q_OBJECT
// in this .cpp, so its moc file follows.
QTEST_GUILESS_MAIN(TestPressSolver)
#include "tst_presssolver.moc"
