// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HydraulicPress.h"
#include "PressSolver.h"

#include <QLocale>
#include <QTest>

#include <limits>

// The press's figure takes its values from the same relation as the calculator, numbered as the
// calculator numbers them.
class TestHydraulicPress : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so no test depends on the locale left by
    // another.
    void init();

    void valuesOfASolvedCalculation_data();
    void valuesOfASolvedCalculation();
    void noValuesWithoutAResult_data();
    void noValuesWithoutAResult();
    void pushOnPiston1_data();
    void pushOnPiston1();
    void pushBeyondTheDoubleRange();
    void piston2RisesByTheVolumeMoved();
};

void TestHydraulicPress::init()
{
    // Fixes the default locale, so that code consulting it behaves the same on machines with
    // different regional settings.
    QLocale::setDefault(QLocale::c());
}

void TestHydraulicPress::valuesOfASolvedCalculation_data()
{
    QTest::addColumn<PressQuantity>("target");
    // The four texts stand for the calculator's boxes in the order F1, S1, F2, S2, whichever is
    // the target. The row names list only the three known values.
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<double>("f1Value");
    QTest::addColumn<double>("s1Value");
    QTest::addColumn<double>("f2Value");
    QTest::addColumn<double>("s2Value");
    // A valid number on purpose: if the target's box were read, 123 would reach the result in
    // place of the expected value, such as F1 = 1000 · 2 / 50 = 40.
    const QString unread = QStringLiteral("123");
    // The calculator's own cases: the target's box is never read, its value is the result.
    QTest::newRow("F1 from 2, 1000, 50")
            << PressQuantity::F1 << unread << QStringLiteral("2") << QStringLiteral("1000")
            << QStringLiteral("50") << 40.0 << 2.0 << 1000.0 << 50.0;
    QTest::newRow("S2 from 2, 40, 1000")
            << PressQuantity::S2 << QStringLiteral("40") << QStringLiteral("2")
            << QStringLiteral("1000") << unread << 40.0 << 2.0 << 1000.0 << 50.0;
    QTest::newRow("S1 from 40, 1000, 50")
            << PressQuantity::S1 << QStringLiteral("40") << unread << QStringLiteral("1000")
            << QStringLiteral("50") << 40.0 << 2.0 << 1000.0 << 50.0;
    QTest::newRow("F2 from 2, 40, 50")
            << PressQuantity::F2 << QStringLiteral("40") << QStringLiteral("2") << unread
            << QStringLiteral("50") << 40.0 << 2.0 << 1000.0 << 50.0;
    QTest::newRow("F1 = 1200 · 3 / 48")
            << PressQuantity::F1 << unread << QStringLiteral("3") << QStringLiteral("1200")
            << QStringLiteral("48") << 75.0 << 3.0 << 1200.0 << 48.0;
    // A negative area is accepted and its sign carries over to the force: 1000 · (-2) / 50 = -40.
    // The pressure stays positive, since -40 / -2 = 20 = 1000 / 50.
    QTest::newRow("F1 with a negative area")
            << PressQuantity::F1 << unread << QStringLiteral("-2") << QStringLiteral("1000")
            << QStringLiteral("50") << -40.0 << -2.0 << 1000.0 << 50.0;
}

void TestHydraulicPress::valuesOfASolvedCalculation()
{
    QFETCH(PressQuantity, target);
    QFETCH(QString, f1);
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    QFETCH(double, f1Value);
    QFETCH(double, s1Value);
    QFETCH(double, f2Value);
    QFETCH(double, s2Value);
    const std::optional<PressValues> values = pressValues(solvePress(target, {f1, s1, f2, s2}));
    // QVERIFY returns from the test when it fails, so the lines below do not dereference an empty
    // optional.
    QVERIFY(values);
    QCOMPARE(values->f1, f1Value);
    QCOMPARE(values->s1, s1Value);
    QCOMPARE(values->f2, f2Value);
    QCOMPARE(values->s2, s2Value);
    // Both pistons feel one pressure.
    QCOMPARE(values->pressure(), values->f2 / values->s2);
}

void TestHydraulicPress::noValuesWithoutAResult_data()
{
    // The column holds an optional so that a row can have no target at all. Qt Test requires the
    // streamed type to match the column's, hence the std::optional around F1 in the rows.
    QTest::addColumn<std::optional<PressQuantity>>("target");
    QTest::addColumn<QString>("s1");
    // A zero area counts as missing data, although the box is not empty.
    QTest::newRow("missing data") << std::optional(PressQuantity::F1) << QStringLiteral("0");
    // 1E+400 is a well-formed number but lies beyond the largest double, about 1.8E+308.
    QTest::newRow("out of range") << std::optional(PressQuantity::F1) << QStringLiteral("1E+400");
    // All four boxes then hold a consistent press, 40 on 2 against 1000 on 50; without a target
    // there is still no result.
    QTest::newRow("nothing selected") << std::optional<PressQuantity>() << QStringLiteral("2");
}

void TestHydraulicPress::noValuesWithoutAResult()
{
    QFETCH(std::optional<PressQuantity>, target);
    QFETCH(QString, s1);
    const SolveOutcome outcome = solvePress(
            target, {QStringLiteral("40"), s1, QStringLiteral("1000"), QStringLiteral("50")});
    QVERIFY(!pressValues(outcome));
}

void TestHydraulicPress::pushOnPiston1_data()
{
    QTest::addColumn<double>("f1");
    QTest::addColumn<double>("s1");
    QTest::addColumn<double>("s2");
    // The expected force is f1 · s2 / s1, for instance 40 · 50 / 2 = 1000.
    QTest::addColumn<double>("f2");
    QTest::newRow("40 on 2 lifts 1000 on 50") << 40.0 << 2.0 << 50.0 << 1000.0;
    QTest::newRow("75 on 3 lifts 1200 on 48") << 75.0 << 3.0 << 48.0 << 1200.0;
    // A push of zero is a valid input that gives zero lift, not an empty result.
    QTest::newRow("no push, no lift") << 0.0 << 3.0 << 48.0 << 0.0;
    QTest::newRow("equal pistons, equal forces") << 12.5 << 4.0 << 4.0 << 12.5;
}

void TestHydraulicPress::pushOnPiston1()
{
    QFETCH(double, f1);
    QFETCH(double, s1);
    QFETCH(double, s2);
    QFETCH(double, f2);
    const std::optional<PressValues> values = pushPiston1(f1, s1, s2);
    QVERIFY(values);
    QCOMPARE(values->f2, f2);
    // The three inputs must come back unchanged beside the computed force, since the figure takes
    // all four values from one PressValues.
    QCOMPARE(values->f1, f1);
    QCOMPARE(values->s1, s1);
    QCOMPARE(values->s2, s2);
}

void TestHydraulicPress::pushBeyondTheDoubleRange()
{
    const double largest = std::numeric_limits<double>::max();
    // The lift would be ten times the largest finite double. The overflow has to give an empty
    // optional, not an infinite force.
    QVERIFY(!pushPiston1(largest, 1, 10));
}

// The liquid keeps its volume, so the rise is the travel times s1 / s2. With areas 2 and 50 the
// movement shrinks 25 times, just as the force grows 25 times from 40 to 1000.
void TestHydraulicPress::piston2RisesByTheVolumeMoved()
{
    // 5 cm down on 2 cm² moves 10 cm³, which lifts 50 cm² by 0,2 cm.
    QCOMPARE(piston2Rise(5, 2, 50), 0.2);
}

QTEST_GUILESS_MAIN(TestHydraulicPress)
#include "tst_hydraulicpress.moc"
