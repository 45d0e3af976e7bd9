// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressWorking.h"

#include <QLocale>
#include <QTest>

namespace {

// Kept as text because the boxes hold text. 1E+400 is a well-formed number, but a double ends near
// 1.8E+308, so no finite value can come from it.
const QString beyondDoubleRange = QStringLiteral("1E+400");

QLocale fullStopLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale commaLocale()
{
    return QLocale(QLocale::Spanish, QLocale::Spain);
}

} // namespace

// The working line is written from the solver's outcome alone: the formula and what it read.
class TestPressWorking : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void workingLine_data();
    void workingLine();
    void nothingSelectedLeavesTheLine();
    void spokenWorking_data();
    void spokenWorking();

private:
    // Declares the columns for both data tables. addRow streams its values in this same order, and
    // rowLine fetches them by these names and types, so all three must change together.
    static void addColumns();
    static void addRow(const char *tag, const QLocale &locale, PressQuantity target,
                       const PressInputs &inputs, const QString &line);
    // What the function makes of the row's target and boxes, under the row's locale.
    static std::optional<QString> rowLine(std::optional<QString> (*line)(const SolveOutcome &));
};

// Qt Test runs this after each data row. rowLine changes the default locale for the whole process,
// so without this reset a comma row would leave its decimal mark to whatever runs next.
void TestPressWorking::cleanup()
{
    QLocale::setDefault(fullStopLocale());
}

void TestPressWorking::addColumns()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<PressQuantity>("target");
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<QString>("line");
}

// Takes the line writer as a function pointer, so that the written and the spoken line go through
// the same fetch, locale and solve steps.
std::optional<QString> TestPressWorking::rowLine(
        std::optional<QString> (*line)(const SolveOutcome &))
{
    QFETCH(QLocale, locale);
    QFETCH(PressQuantity, target);
    QFETCH(QString, f1);
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    // Must come before the solve: neither solvePress nor the line writer is handed a locale, so
    // the default is how the row's decimal mark reaches them, both for reading "2,5" and for
    // writing it.
    QLocale::setDefault(locale);
    // The braces fill PressInputs by position: F1, S1, F2, S2, the order of the boxes.
    return line(solvePress(target, {f1, s1, f2, s2}));
}

void TestPressWorking::addRow(const char *tag, const QLocale &locale, PressQuantity target,
                              const PressInputs &inputs, const QString &line)
{
    QTest::newRow(tag) << locale << target << inputs.f1 << inputs.s1 << inputs.f2 << inputs.s2
                       << line;
}

void TestPressWorking::workingLine_data()
{
    // The columns have to exist before the first row is added.
    addColumns();

    using Q = PressQuantity;
    const QLocale stop = fullStopLocale();
    const QLocale comma = commaLocale();
    const auto s = [](const char *text) {
        return QString::fromUtf8(text);
    };

    // Each quantity from its partner of the same kind and the ratio of the other kind.
    addRow("F1", stop, Q::F1, {s(""), s("3"), s("1200"), s("48")},
           s("F1 = F2 · S1 / S2 = 1200 · 3 / 48 = 75"));
    // The target's own box holds 0, which would count as missing in another box; here it is
    // ignored, and 48 · 75 / 1200 = 3600 / 1200 = 3.
    addRow("S1", stop, Q::S1, {s("75"), s("0"), s("1200"), s("48")},
           s("S1 = S2 · F1 / F2 = 48 · 75 / 1200 = 3"));
    // The 7 in the target's box must not show up anywhere in the line.
    addRow("F2", stop, Q::F2, {s("75"), s("3"), s("7"), s("48")},
           s("F2 = F1 · S2 / S1 = 75 · 48 / 3 = 1200"));
    addRow("S2", stop, Q::S2, {s("75"), s("3"), s("1200"), s("Falta/n dato/s")},
           s("S2 = S1 · F2 / F1 = 3 · 1200 / 75 = 48"));
    addRow("fractions, full stop", stop, Q::F2, {s("2.5"), s("4"), s("0"), s("8")},
           s("F2 = F1 · S2 / S1 = 2.5 · 8 / 4 = 5"));
    addRow("fractions, comma", comma, Q::F2, {s("2,5"), s("4"), s("0"), s("8")},
           s("F2 = F1 · S2 / S1 = 2,5 · 8 / 4 = 5"));
    // The quotient is cut to fifteen significant digits and takes the locale's comma.
    addRow("one third, comma", comma, Q::F1, {s(""), s("1"), s("1"), s("3")},
           s("F1 = F2 · S1 / S2 = 1 · 1 / 3 = 0,333333333333333"));
    // The numbers as the boxes would write what was read, not as they were typed.
    addRow("numbers as read", stop, Q::F1, {s(""), s(" 2 cm2"), s("&H10"), s("1e3")},
           s("F1 = F2 · S1 / S2 = 16 · 2 / 1000 = 0.032"));
    // Brackets go around negative operands only: 2000 / 50 gives a plain 40.
    addRow("negative operands in brackets", stop, Q::F1, {s(""), s("-2"), s("-1000"), s("50")},
           s("F1 = F2 · S1 / S2 = (-1000) · (-2) / 50 = 40"));
    // Multiplying first would give 1E+400 and overflow, though the result, 1E+200, fits a double.
    // The row fails if the order of the operations lets the intermediate product overflow.
    addRow("exponential operands", stop, Q::F1, {s(""), s("1E+200"), s("1E+200"), s("1E+200")},
           s("F1 = F2 · S1 / S2 = 1E+200 · 1E+200 / 1E+200 = 1E+200"));
    addRow("target box beyond the double range is not read", stop, Q::S2,
           {s("4"), s("2"), s("8"), beyondDoubleRange}, s("S2 = S1 · F2 / F1 = 2 · 8 / 4 = 4"));

    // Every missing quantity is named, in the order of the boxes, though the solver stops at
    // the first.
    addRow("one missing", stop, Q::F1, {s("9"), s("3"), s(""), s("48")}, s("Falta F2"));
    // Zero and unreadable text both count as missing, and two names take the plural "Faltan" and a
    // "y" between them.
    addRow("two missing", stop, Q::F1, {s("9"), s("0"), s("1200"), s("abc")}, s("Faltan S1 y S2"));
    addRow("all three missing", comma, Q::F1, {s("9"), s("0"), s("0"), s("0")},
           s("Faltan S1, F2 y S2"));
    // The message text left in a box that is needed makes that box missing; in the target's box,
    // as in the S2 row above, it does no harm.
    addRow("missing, the message counts as zero", stop, Q::S2,
           {s("Falta/n dato/s"), s("3"), s("1200"), s("48")}, s("Falta F1"));

    // Beyond the double range: the box that cannot be read, or the result.
    addRow("one box too large", stop, Q::S1, {s("75"), s("0"), beyondDoubleRange, s("48")},
           s("F2 está fuera de rango"));
    // Both operands are named and the verb turns plural. The empty F2 is the target, so it is not
    // reported as missing.
    addRow("two boxes too large", stop, Q::F2,
           {beyondDoubleRange, beyondDoubleRange, s(""), s("4")},
           s("F1 y S1 están fuera de rango"));
    // The two kinds of trouble are joined by a semicolon, and the one whose box comes first leads:
    // S1 stands before F2.
    addRow("missing met before a box too large", stop, Q::F1,
           {s(""), s("0"), beyondDoubleRange, s("48")}, s("Falta S1; F2 está fuera de rango"));
    // The reverse order: the box out of range leads, and "faltan" loses its capital because it no
    // longer opens the line.
    addRow("box too large met before a missing one", stop, Q::F1,
           {s(""), beyondDoubleRange, s("0"), s("0")}, s("S1 está fuera de rango; faltan F2 y S2"));
    // All the operands can be read, so the formula is still written out; 1E+900 does not fit, and
    // the message takes the place of the result.
    addRow("result too large", stop, Q::F1, {s(""), s("1E+300"), s("1E+300"), s("1E-300")},
           s("F1 = F2 · S1 / S2 = 1E+300 · 1E+300 / 1E-300: el resultado está fuera de rango"));
    // The operand is the smallest positive double. Times 3 / 48, a sixteenth of it, it would round
    // to zero, and that counts as out of range rather than as a result of 0.
    addRow("result too small", stop, Q::F1, {s(""), s("3"), s("4.94065645841247E-324"), s("48")},
           s("F1 = F2 · S1 / S2 = 4.94065645841247E-324 · 3 / 48: el resultado está fuera de "
             "rango"));
    addRow("negative result too large, comma", comma, Q::S1,
           {s("-1,5E+300"), s("0"), s("1E-300"), s("1E+300")},
           s("S1 = S2 · F1 / F2 = 1E+300 · (-1,5E+300) / 1E-300: el resultado está fuera de "
             "rango"));
}

void TestPressWorking::workingLine()
{
    QFETCH(QString, line);
    const std::optional<QString> working = rowLine(pressWorking);
    // Must precede the dereference below: QVERIFY returns from the function on failure, and
    // reading an empty optional is undefined.
    QVERIFY(working);
    QCOMPARE(*working, line);
}

void TestPressWorking::nothingSelectedLeavesTheLine()
{
    // All four boxes hold usable numbers, so the missing target is the one reason left for an
    // empty optional.
    const PressInputs inputs{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4")};
    QCOMPARE(pressWorking(solvePress(std::nullopt, inputs)), std::nullopt);
    QCOMPARE(spokenPressWorking(solvePress(std::nullopt, inputs)), std::nullopt);
}

// What a screen reader is told: words, not symbols, and numbers a Spanish voice reads as numbers
// under any locale (it takes a full stop for a thousands separator).
void TestPressWorking::spokenWorking_data()
{
    addColumns();

    using Q = PressQuantity;
    const QLocale stop = fullStopLocale();
    const QLocale comma = commaLocale();
    const auto s = [](const char *text) {
        return QString::fromUtf8(text);
    };

    addRow("F1", stop, Q::F1, {s(""), s("3"), s("1200"), s("48")},
           s("F uno es igual a F dos por S uno entre S dos: 1200 por 3 entre 48, igual a 75"));
    addRow("S2", comma, Q::S2, {s("75"), s("3"), s("1200"), s("0")},
           s("S dos es igual a S uno por F dos entre F uno: 3 por 1200 entre 75, igual a 48"));
    // The box is typed with a full stop, yet the spoken numbers carry a comma: 2,5 · 8 / 4 = 5.
    addRow("a short fraction, full stop", stop, Q::F2, {s("2.5"), s("4"), s("0"), s("8")},
           s("F dos es igual a F uno por S dos entre S uno: 2,5 por 8 entre 4, igual a 5"));
    // 10 / 3 has a long run of decimals; they are separated by blanks so that they are heard one
    // at a time, not as one huge number.
    addRow("a long fraction digit by digit, full stop", stop, Q::F1,
           {s(""), s("1"), s("10"), s("3")},
           s("F uno es igual a F dos por S uno entre S dos: 10 por 1 entre 3, igual a "
             "3,3 3 3 3 3 3 3 3 3 3 3 3 3 3"));
    // Three decimals are still few enough to be kept together.
    addRow("a fraction of three digits as a number, comma", comma, Q::F1,
           {s(""), s("1"), s("1"), s("8")},
           s("F uno es igual a F dos por S uno entre S dos: 1 por 1 entre 8, igual a 0,125"));
    // "menos" stands in for the sign, and the brackets of the written line are gone.
    addRow("negative numbers", stop, Q::F1, {s(""), s("-2"), s("-1000"), s("50")},
           s("F uno es igual a F dos por S uno entre S dos: menos 1000 por menos 2 entre 50, igual "
             "a 40"));
    // 1E-5 · 1.5E+200 / 1E+200 = 1.5E-5. The plus sign of an exponent is dropped, the minus is
    // spoken.
    addRow("exponents", stop, Q::F1, {s(""), s("1.5E+200"), s("1E-5"), s("1E+200")},
           s("F uno es igual a F dos por S uno entre S dos: 1 por diez elevado a menos 5 por 1,5 "
             "por diez elevado a 200 entre 1 por diez elevado a 200, igual a 1,5 por diez elevado "
             "a menos 5"));
    // Unlike the written "Falta" and "Faltan", the spoken opening is the same for one name and for
    // several.
    addRow("one missing", stop, Q::F1, {s("9"), s("3"), s(""), s("48")}, s("Faltan datos: F dos"));
    addRow("two missing", stop, Q::F1, {s("9"), s("0"), s("1200"), s("abc")},
           s("Faltan datos: S uno y S dos"));
    addRow("one box too large", stop, Q::S1, {s("75"), s("0"), beyondDoubleRange, s("48")},
           s("F dos está fuera de rango"));
    addRow("missing met before a box too large", stop, Q::F1,
           {s(""), s("0"), beyondDoubleRange, s("48")},
           s("Faltan datos: S uno; F dos está fuera de rango"));
    addRow("box too large met before a missing one", stop, Q::F1,
           {s(""), beyondDoubleRange, s("0"), s("0")},
           s("S uno está fuera de rango; faltan datos: F dos y S dos"));
    addRow("result too large", stop, Q::F1, {s(""), s("1E+300"), s("1E+300"), s("1E-300")},
           s("F uno es igual a F dos por S uno entre S dos: 1 por diez elevado a 300 por 1 por "
             "diez "
             "elevado a 300 entre 1 por diez elevado a menos 300; el resultado está fuera de "
             "rango"));
}

void TestPressWorking::spokenWorking()
{
    QFETCH(QString, line);
    const std::optional<QString> spoken = rowLine(spokenPressWorking);
    QVERIFY(spoken);
    QCOMPARE(*spoken, line);
}

// The GUI-less main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestPressWorking)
#include "tst_pressworking.moc"
