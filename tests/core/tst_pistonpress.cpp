// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArrowScale.h"
#include "HydraulicPress.h"
#include "PistonPress.h"
#include "PlainSpaces.h"
#include "PressSolver.h"
#include "QuantityText.h"

#include <QLocale>
#include <QTest>

namespace {

// Tests a press in two states: moved by a student, through setters that keep push and area within
// limits, or showing a calculation already solved by solvePress. Two small builders make a press
// in either state, and the tests compare its texts, values and strokes with literal expectations.
// Each table slot fills rows that the slot of the same name without the _data suffix fetches one
// at a time. The expected texts have decimal commas, so they depend on the Spanish locale set
// before every row. The last two tests need no press: they check the scale of the force arrows and
// the short number format.
PistonPress studentPress(double push, double largeArea)
{
    // A new press already holds a push of 20 N, so setPush(20) would report no change; the
    // setters' results are ignored here because only the final state matters.
    PistonPress press;
    press.setPush(push);
    press.setLargeArea(largeArea);
    return press;
}

// The press after a calculation of the calculator's boxes F1, S1, F2, S2 (its numbering).
PistonPress calculatedPress(PressQuantity target, const PressInputs &boxes)
{
    // value() leaves no way to go on without a solution, so the boxes passed here must solve;
    // messages for unsolved boxes have to be tested on the solver itself.
    PistonPress press;
    press.showCalculation(pressValues(solvePress(target, boxes)).value());
    return press;
}

} // namespace

// Page 11's press in its own words and numbers: the student's press, the calculator's values in
// the page's numbering, the forces' scale and the pistons' strokes.
class TestPistonPress : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises this slot by its name and runs it before every test row, not as a test of
    // its own.
    void init();

    // Qt Test pairs a table with its test by the _data suffix. Renaming one of the two without the
    // other leaves the test without rows, and its QFETCH calls fail.
    void studentDescription_data();
    void studentDescription();
    void studentPressStaysInItsRange_data();
    void studentPressStaysInItsRange();
    void strokesKeepTheLiquidsVolume_data();
    void strokesKeepTheLiquidsVolume();
    void calculatorBoxesInThePagesNumbering_data();
    void calculatorBoxesInThePagesNumbering();
    void calculationDescription_data();
    void calculationDescription();
    // It has no table: the steps depend on one another and run once, in order, on a single press.
    void movingThePressLeavesTheCalculation();
    void forcesOfVeryDifferentSize_data();
    void forcesOfVeryDifferentSize();
    void numbersOfAnySize_data();
    void numbersOfAnySize();
};

void TestPistonPress::init()
{
    // The default locale belongs to the whole process and decides the decimal sign: 0.5 must come
    // out as 0,5 whatever the machine's own settings are.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// Each row streams its values in the order in which the columns are added, and each type must
// match the one named in QFETCH; a literal 20 instead of 20.0 would be an int and stop the test.
void TestPistonPress::studentDescription_data()
{
    QTest::addColumn<double>("push");
    QTest::addColumn<double>("largeArea");
    QTest::addColumn<QString>("description");
    // Traced through: P = 20/10 = 2 N/cm², F1 = 2 · 40 = 80 N, d1 = 2 · 10/40 = 0.5 cm. The work
    // is in joules, so the stroke counts in metres: 20 N · 0.02 m = 0.4 J.
    QTest::newRow("at start: 20 N on 10 cm², 40 cm²")
            << 20.0 << 40.0
            << QStringLiteral(
                       "Sobre el émbolo menor, de superficie S2 = 10 cm², se aplica una fuerza "
                       "F2 = 20 N: la presión del líquido aumenta en P = F2/S2 = 2 N/cm². Esa "
                       "presión se transmite a todo el líquido y empuja hacia arriba el émbolo "
                       "mayor, de superficie S1 = 40 cm², con una fuerza F1 = 80 N: 4 veces F2, "
                       "tantas como S1 contiene a S2. Cuando el émbolo menor baja d2 = 2 cm, el "
                       "mayor sube d1 = 0,5 cm, sea cual sea la fuerza: el líquido que sale de un "
                       "cilindro, S2·d2 = 20 cm³, entra en el otro, S1·d1 = 20 cm³. Lo que se "
                       "gana en fuerza se pierde en recorrido: F2·d2 = F1·d1 = 0,4 J.");
    // d1 = 20/30 cm is written 0,67, yet the volume beside it must read 20 cm³. It has to come
    // from the unrounded stroke, as 30 · 0.67 would give 20.1.
    QTest::newRow("the largest push on 30 cm²: the same stroke")
            << 50.0 << 30.0
            << QStringLiteral(
                       "Sobre el émbolo menor, de superficie S2 = 10 cm², se aplica una fuerza "
                       "F2 = 50 N: la presión del líquido aumenta en P = F2/S2 = 5 N/cm². Esa "
                       "presión se transmite a todo el líquido y empuja hacia arriba el émbolo "
                       "mayor, de superficie S1 = 30 cm², con una fuerza F1 = 150 N: 3 veces F2, "
                       "tantas como S1 contiene a S2. Cuando el émbolo menor baja d2 = 2 cm, el "
                       "mayor sube d1 = 0,67 cm, sea cual sea la fuerza: el líquido que sale de "
                       "un cilindro, S2·d2 = 20 cm³, entra en el otro, S1·d1 = 20 cm³. Lo que se "
                       "gana en fuerza se pierde en recorrido: F2·d2 = F1·d1 = 1 J.");
    // The largest area allowed, 100 cm², gives the largest ratio: 0.5 N/cm² · 100 cm² = 50 N, ten
    // times the push, while the rise shrinks to 20/100 = 0.2 cm.
    QTest::newRow("a half-newton pressure: 5 N")
            << 5.0 << 100.0
            << QStringLiteral(
                       "Sobre el émbolo menor, de superficie S2 = 10 cm², se aplica una fuerza "
                       "F2 = 5 N: la presión del líquido aumenta en P = F2/S2 = 0,5 N/cm². Esa "
                       "presión se transmite a todo el líquido y empuja hacia arriba el émbolo "
                       "mayor, de superficie S1 = 100 cm², con una fuerza F1 = 50 N: 10 veces F2, "
                       "tantas como S1 contiene a S2. Cuando el émbolo menor baja d2 = 2 cm, el "
                       "mayor sube d1 = 0,2 cm, sea cual sea la fuerza: el líquido que sale de un "
                       "cilindro, S2·d2 = 20 cm³, entra en el otro, S1·d1 = 20 cm³. Lo que se "
                       "gana en fuerza se pierde en recorrido: F2·d2 = F1·d1 = 0,1 J.");
    // Without a push there is a text of its own: F1/F2 would be 0/0, so no ratio, stroke or work
    // is mentioned, and the pistons are said to stand level.
    QTest::newRow("no push")
            << 0.0 << 40.0
            << QStringLiteral("Sobre el émbolo menor, de superficie S2 = 10 cm², no se aplica "
                              "ninguna fuerza: la presión del líquido no aumenta, y el émbolo "
                              "mayor, de superficie S1 = 40 cm², no recibe fuerza alguna. Los dos "
                              "émbolos están a la misma altura.");
}

void TestPistonPress::studentDescription()
{
    QFETCH(double, push);
    QFETCH(double, largeArea);
    QFETCH(QString, description);
    const PistonPress press = studentPress(push, largeArea);
    // The expected texts are typed with ordinary spaces, so the description's spaces are made
    // plain before the two are compared.
    QCOMPARE(withPlainSpaces(press.description()), description);
    // Setting push and area must leave the press in the student's state, as the description has
    // different wording for the calculator's values.
    QVERIFY(!press.fromCalculator());
}

// The first two columns are what is asked of the setters, the last two what the press must hold
// afterwards. A value outside the limits moves to the nearest limit; it is not refused.
void TestPistonPress::studentPressStaysInItsRange_data()
{
    QTest::addColumn<double>("push");
    QTest::addColumn<double>("largeArea");
    QTest::addColumn<double>("pushKept");
    QTest::addColumn<double>("largeAreaKept");
    // Both values lie within the limits and must pass through unchanged, which shows that the
    // setters don't round to a limit or a step near them.
    QTest::newRow("inside") << 35.0 << 70.0 << 35.0 << 70.0;
    // The lower limit of the push is 0, so -5 becomes 0 and not 5: the sign is not simply dropped.
    QTest::newRow("a pull is no push") << -5.0 << 40.0 << 0.0 << 40.0;
    // Only the push is cut, from 55 to 50; the area set after it keeps its 40.
    QTest::newRow("past the largest push") << 55.0 << 40.0 << 50.0 << 40.0;
    // With the smaller piston fixed at 10 cm², the limits of the larger are 2 · 10 = 20 and 10 ·
    // 10 = 100, so 10 rises to 20.
    QTest::newRow("the larger piston no smaller than twice the smaller")
            << 20.0 << 10.0 << 20.0 << 20.0;
    // The upper limit works the same way from the other side: 110 comes down to 100.
    QTest::newRow("nor larger than ten times") << 20.0 << 110.0 << 20.0 << 100.0;
}

void TestPistonPress::studentPressStaysInItsRange()
{
    QFETCH(double, push);
    QFETCH(double, largeArea);
    QFETCH(double, pushKept);
    QFETCH(double, largeAreaKept);
    const PistonPress press = studentPress(push, largeArea);
    // QCOMPARE allows doubles a tiny relative difference, but none when one side is 0, so a pull
    // must give a push of exactly zero.
    QCOMPARE(press.push(), pushKept);
    QCOMPARE(press.largeArea(), largeAreaKept);
    // Numbered as the calculator numbers them: 1 is the piston pushed.
    QCOMPARE(press.values().f1, pushKept);
    // The same 10 cm² is called S2 in the description and s1 here: values() keeps the calculator's
    // numbering and the texts use the page's. Mixing the two up swaps the pistons.
    QCOMPARE(press.values().s1, PistonPress::smallArea);
    QCOMPARE(press.values().s2, largeAreaKept);
    // The force on the larger piston follows from the values kept, not from those asked for: 55 N
    // on 40 cm² gives 50 · 40/10 = 200 N, not 220 N.
    QCOMPARE(press.values().f2, pushKept * largeAreaKept / PistonPress::smallArea);
}

// The strokes are expected as text in the page's numbering, d2 for the smaller piston and d1 for
// the larger.
void TestPistonPress::strokesKeepTheLiquidsVolume_data()
{
    QTest::addColumn<double>("push");
    QTest::addColumn<double>("largeArea");
    QTest::addColumn<QString>("strokes");
    QTest::newRow("20 N, 40 cm²") << 20.0 << 40.0 << QStringLiteral("d2 = 2 cm; d1 = 0,5 cm");
    // A quarter of the previous row's push with the same area: an equal text shows that the push
    // doesn't enter the stroke.
    QTest::newRow("the least push, 40 cm²: the same stroke")
            << 5.0 << 40.0 << QStringLiteral("d2 = 2 cm; d1 = 0,5 cm");
    // The smallest area allowed gives the longest rise, 2 · 10/20 = 1 cm, half of the descent.
    QTest::newRow("50 N, 20 cm²") << 50.0 << 20.0 << QStringLiteral("d2 = 2 cm; d1 = 1 cm");
    // The largest area gives the shortest rise, 2 · 10/100 = 0.2 cm.
    QTest::newRow("50 N, 100 cm²") << 50.0 << 100.0 << QStringLiteral("d2 = 2 cm; d1 = 0,2 cm");
    // Both strokes are written as 0 cm, not left out: a student's press has strokes even when
    // nothing moves.
    QTest::newRow("no push: nothing moves")
            << 0.0 << 60.0 << QStringLiteral("d2 = 0 cm; d1 = 0 cm");
}

// The force sets no distance: a pushed press is shown after the same stroke of the smaller
// piston, whatever the push, and the larger rises by the same volume.
void TestPistonPress::strokesKeepTheLiquidsVolume()
{
    QFETCH(double, push);
    QFETCH(double, largeArea);
    QFETCH(QString, strokes);
    const PistonPress press = studentPress(push, largeArea);
    // descent() and rise() may be empty, and they are for the calculator's values. They can be
    // dereferenced here because a student's press has both.
    QCOMPARE(*press.descent(), push > 0 ? PistonPress::stroke : 0);
    // Volume out equals volume in: for 40 cm², 0.5 · 40 = 2 · 10 = 20 cm³. The comparison's
    // tolerance absorbs the rounding of the division.
    QCOMPARE(*press.rise() * largeArea, *press.descent() * PistonPress::smallArea);
    // The larger area is at least twice the smaller, so the rise can't pass the descent. The
    // equals sign is needed for the row without a push, where both are 0.
    QVERIFY(*press.rise() <= *press.descent());
    QCOMPARE(withPlainSpaces(press.strokeLabel()), strokes);
}

// The boxes are given in the calculator's numbering and the labels are expected in the page's, so
// a row shows at once whether the pistons change numbers.
void TestPistonPress::calculatorBoxesInThePagesNumbering_data()
{
    QTest::addColumn<PressQuantity>("target");
    QTest::addColumn<PressInputs>("boxes");
    QTest::addColumn<QStringList>("labels"); // F, S of the piston pushed; F, S of the other
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("note");
    // This fills the box being solved for. The 7 fits none of the results, so a solver or press
    // that used it would fail the row.
    const QString unread = QStringLiteral("7");
    const QString smallerIs2 = QStringLiteral("S2, el menor, como en la página");
    // Page 11 numbers the smaller piston 2, whichever the calculator pushed; the calculator's
    // values have no unit of their own.
    QTest::newRow("S1 < S2: F1 from S1 2, F2 1000, S2 50")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << QStringList{QStringLiteral("F2 = 40"), QStringLiteral("S2 = 2"),
                           QStringLiteral("F1 = 1000"), QStringLiteral("S1 = 50")}
            << QStringLiteral("P = 20") << QStringLiteral("F1 = 25 × F2") << smallerIs2;
    // P = 1200/48 = 25 and F = 25 · 3 = 75. The piston pushed has the smaller area, so its labels
    // say 2 although the calculator calls it 1.
    QTest::newRow("S1 < S2: F1 = 1200 · 3 / 48")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("3"), QStringLiteral("1200"),
                           QStringLiteral("48")}
            << QStringList{QStringLiteral("F2 = 75"), QStringLiteral("S2 = 3"),
                           QStringLiteral("F1 = 1200"), QStringLiteral("S1 = 48")}
            << QStringLiteral("P = 25") << QStringLiteral("F1 = 16 × F2") << smallerIs2;
    // The pushed piston is the larger here, so both numberings agree and it stays 1. The ratio
    // still compares the larger piston's force with the smaller's: 5000/1000 = 5.
    QTest::newRow("S1 > S2: the larger pushed, F1 from S1 100, F2 1000, S2 20")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("100"), QStringLiteral("1000"),
                           QStringLiteral("20")}
            << QStringList{QStringLiteral("F1 = 5000"), QStringLiteral("S1 = 100"),
                           QStringLiteral("F2 = 1000"), QStringLiteral("S2 = 20")}
            << QStringLiteral("P = 50") << QStringLiteral("F1 = 5 × F2") << smallerIs2;
    // Solving for F2 instead of F1 changes nothing in the numbering, which depends on the areas
    // alone: 1000 · 2/50 = 40.
    QTest::newRow("S1 > S2: F2 from F1 1000, S1 50, S2 2")
            << PressQuantity::F2
            << PressInputs{QStringLiteral("1000"), QStringLiteral("50"), unread,
                           QStringLiteral("2")}
            << QStringList{QStringLiteral("F1 = 1000"), QStringLiteral("S1 = 50"),
                           QStringLiteral("F2 = 40"), QStringLiteral("S2 = 2")}
            << QStringLiteral("P = 20") << QStringLiteral("F1 = 25 × F2") << smallerIs2;
    // With equal areas neither piston is the smaller, so the pushed one takes number 2 and the
    // note says that the areas are equal.
    QTest::newRow("S1 = S2: S2 from F1 12, S1 4, F2 12")
            << PressQuantity::S2
            << PressInputs{QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("12"), unread}
            << QStringList{QStringLiteral("F2 = 12"), QStringLiteral("S2 = 4"),
                           QStringLiteral("F1 = 12"), QStringLiteral("S1 = 4")}
            << QStringLiteral("P = 3") << QStringLiteral("F1 = 1 × F2")
            << QStringLiteral("Superficies iguales");
    // Sizes are compared without their signs, |-2| < 50. The signs remain in the values: -2 ·
    // 1000/50 = -40, the pressure is -40/-2 = 20 and the ratio 1000/-40 = -25.
    QTest::newRow("a negative area, the smaller by its size")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("-2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << QStringList{QStringLiteral("F2 = -40"), QStringLiteral("S2 = -2"),
                           QStringLiteral("F1 = 1000"), QStringLiteral("S1 = 50")}
            << QStringLiteral("P = 20") << QStringLiteral("F1 = -25 × F2") << smallerIs2;
    // 1E+200 · 1E+200 is too large for a double, though the quotient is not. Pressure and ratio
    // must come out as 1 rather than infinity, and the areas count as equal.
    QTest::newRow("a product beyond the double range")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("1E+200"), QStringLiteral("1E+200"),
                           QStringLiteral("1E+200")}
            << QStringList{QStringLiteral("F2 = 1E+200"), QStringLiteral("S2 = 1E+200"),
                           QStringLiteral("F1 = 1E+200"), QStringLiteral("S1 = 1E+200")}
            << QStringLiteral("P = 1") << QStringLiteral("F1 = 1 × F2")
            << QStringLiteral("Superficies iguales");
    // The box is typed with a full stop and shown with a comma. The labels round to four
    // significant digits: 1352.02… to 1352, 116/73.7 to 1,574 and 859/73.7 to 11,66.
    QTest::newRow("S1 > S2 with long fractions, four digits on the card")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("859"), QStringLiteral("116"),
                           QStringLiteral("73.7")}
            << QStringList{QStringLiteral("F1 = 1352"), QStringLiteral("S1 = 859"),
                           QStringLiteral("F2 = 116"), QStringLiteral("S2 = 73,7")}
            << QStringLiteral("P = 1,574") << QStringLiteral("F1 = 11,66 × F2") << smallerIs2;
}

void TestPistonPress::calculatorBoxesInThePagesNumbering()
{
    QFETCH(PressQuantity, target);
    QFETCH(PressInputs, boxes);
    QFETCH(QStringList, labels);
    QFETCH(QString, pressure);
    QFETCH(QString, ratio);
    QFETCH(QString, note);
    const PistonPress press = calculatedPress(target, boxes);
    QVERIFY(press.fromCalculator());
    // The argument is the calculator's number and the text carries the page's: in the first row
    // forceLabel(1) gives "F2 = 40". Index 1 is therefore the pushed piston in every row.
    QCOMPARE(withPlainSpaces(press.forceLabel(1)), labels.at(0));
    QCOMPARE(withPlainSpaces(press.areaLabel(1)), labels.at(1));
    QCOMPARE(withPlainSpaces(press.forceLabel(2)), labels.at(2));
    QCOMPARE(withPlainSpaces(press.areaLabel(2)), labels.at(3));
    QCOMPARE(withPlainSpaces(press.pressureLabel()), pressure);
    QCOMPARE(withPlainSpaces(press.ratioLabel()), ratio);
    QCOMPARE(press.numberingNote(), note);
    // The calculator's values move no piston by a distance of their own.
    QVERIFY(!press.descent() && !press.rise());
}

// These rows repeat cases from the labels' table to check the full sentences, in which the pushed
// piston comes first whether it is the smaller or the larger.
void TestPistonPress::calculationDescription_data()
{
    QTest::addColumn<PressQuantity>("target");
    QTest::addColumn<PressInputs>("boxes");
    QTest::addColumn<QString>("description");
    // The introduction shared by the rows with different areas. The row with equal areas spells
    // out its own, because there "the smaller" would mean nothing.
    const QString calculator = QStringLiteral(
            "Valores de la calculadora, en las unidades en que se escribieron, numerados como en "
            "la página: el 2 es el émbolo menor. ");
    const QString unread = QStringLiteral("7");
    // The last ratio is that of the strokes, the inverse of the areas' ratio: 2/50 = 0.04, while
    // the force grows 50/2 = 25 times.
    QTest::newRow("S1 < S2: the calculator's example")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << calculator
                       + QStringLiteral(
                               "Sobre el émbolo menor, de superficie S2 = 2, actúa una fuerza "
                               "F2 = 40: la presión del líquido es P = F2/S2 = 20. El émbolo "
                               "mayor, de superficie S1 = 50, recibe del líquido una fuerza "
                               "F1 = 1000: 25 veces F2. El émbolo mayor sube 0,04 veces lo que "
                               "baja el émbolo menor: el mismo volumen de líquido pasa de un "
                               "cilindro al otro.");
    // Pushing the larger piston turns the gain round: the force falls to 1000/5000 = 0.2 times and
    // the stroke grows to 100/20 = 5 times.
    QTest::newRow("S1 > S2: the larger pushed")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("100"), QStringLiteral("1000"),
                           QStringLiteral("20")}
            << calculator
                       + QStringLiteral(
                               "Sobre el émbolo mayor, de superficie S1 = 100, actúa una fuerza "
                               "F1 = 5000: la presión del líquido es P = F1/S1 = 50. El émbolo "
                               "menor, de superficie S2 = 20, recibe del líquido una fuerza "
                               "F2 = 1000: 0,2 veces F1. El émbolo menor sube 5 veces lo que baja "
                               "el émbolo mayor: el mismo volumen de líquido pasa de un cilindro "
                               "al otro.");
    // A ratio of 1 is put into words, "lo mismo que F2", and the pistons are named by number, as
    // neither is the smaller.
    QTest::newRow("S1 = S2")
            << PressQuantity::S2
            << PressInputs{QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("12"), unread}
            << QStringLiteral(
                       "Valores de la calculadora, en las unidades en que se escribieron, "
                       "numerados como en la página: las dos superficies son iguales y el 2 es el "
                       "émbolo empujado. Sobre el émbolo 2, de superficie S2 = 4, actúa una "
                       "fuerza F2 = 12: la presión del líquido es P = F2/S2 = 3. El émbolo 1, de "
                       "superficie S1 = 4, recibe del líquido una fuerza F1 = 12: lo mismo que "
                       "F2. El émbolo 1 sube lo que baja el émbolo 2: el mismo volumen de líquido "
                       "pasa de un cilindro al otro.");
    // A negative value replaces the sentence about the strokes with a warning that the press has
    // no physical meaning and how the figure draws it.
    QTest::newRow("negative values")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("-2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << calculator
                       + QStringLiteral(
                               "Sobre el émbolo menor, de superficie S2 = -2, actúa una fuerza "
                               "F2 = -40: la presión del líquido es P = F2/S2 = 20. El émbolo "
                               "mayor, de superficie S1 = 50, recibe del líquido una fuerza "
                               "F1 = 1000: -25 veces F2. Con valores negativos la prensa no tiene "
                               "sentido físico: la figura dibuja cada superficie por su tamaño y "
                               "cada fuerza negativa en sentido contrario.");
    // The description gives the force in full, 1352,02170963365, where the label has 1352.
    // Pressure and ratios stay at four digits: 73.7/859 = 0.085797… becomes 0,0858, without the
    // final zero.
    QTest::newRow("S1 > S2 in the calculator's own digits")
            << PressQuantity::F1
            << PressInputs{unread, QStringLiteral("859"), QStringLiteral("116"),
                           QStringLiteral("73.7")}
            << calculator
                       + QStringLiteral(
                               "Sobre el émbolo mayor, de superficie S1 = 859, actúa una fuerza "
                               "F1 = 1352,02170963365: la presión del líquido es P = F1/S1 = "
                               "1,574. El émbolo menor, de superficie S2 = 73,7, recibe del "
                               "líquido una fuerza F2 = 116: 0,0858 veces F1. El émbolo menor "
                               "sube 11,66 veces lo que baja el émbolo mayor: el mismo volumen de "
                               "líquido pasa de un cilindro al otro.");
}

void TestPistonPress::calculationDescription()
{
    QFETCH(PressQuantity, target);
    QFETCH(PressInputs, boxes);
    QFETCH(QString, description);
    QCOMPARE(withPlainSpaces(calculatedPress(target, boxes).description()), description);
}

void TestPistonPress::movingThePressLeavesTheCalculation()
{
    PistonPress press;
    // A consistent set in the calculator's numbering, 40/2 = 1000/50 = 20. Its f1 of 40 differs
    // from the student's push of 20, so the two states can't be confused below.
    const PressValues example{40, 2, 1000, 50};
    // The result tells whether the press changed, which the steps below use to tell a real change
    // from a repeated one.
    QVERIFY(press.showCalculation(example));
    QVERIFY(!press.showCalculation(example)); // the same values again change nothing
    // The student's own press comes back as it was, even when the move keeps its push.
    QVERIFY(press.setPush(press.push()));
    // Setting the same push still counted as a change, because it left the calculation; a test for
    // an equal push alone would have kept the calculator's values on show.
    QVERIFY(!press.fromCalculator());
    // The student's 20 N is back, not the calculation's 40: showing a calculation must not
    // overwrite the student's push.
    QCOMPARE(press.values().f1, 20.0);
    // Now the press is already the student's and the push is equal, so there is nothing to change.
    QVERIFY(!press.setPush(press.push()));
    // The calculation was left in between, so the same example counts as new again.
    QVERIFY(press.showCalculation(example));
    // The area's setter must leave the calculation in the same way, even with an unchanged area.
    QVERIFY(press.setLargeArea(press.largeArea()));
    QVERIFY(!press.fromCalculator());
}

// The cut column says whether the larger force's arrow has to go past the full length so that the
// smaller one's stays visible.
void TestPistonPress::forcesOfVeryDifferentSize_data()
{
    QTest::addColumn<double>("larger");
    QTest::addColumn<double>("smaller");
    QTest::addColumn<bool>("cut");
    QTest::newRow("4 times: both to scale") << 80.0 << 20.0 << false;
    // 20 is a fifth of 100, and the pair is still drawn to scale without a cut.
    QTest::newRow("5 times: the smaller at its least") << 100.0 << 20.0 << false;
    // 40 is only 0.04 of 1000: to scale, its arrow would be too short, so it is kept at its least
    // and the larger is cut.
    QTest::newRow("25 times: the larger cut") << 1000.0 << 40.0 << true;
    // Adding 1 to 1e300 leaves it unchanged, so a scale found through sums or differences of the
    // two forces would lose the smaller.
    QTest::newRow("far beyond the double's digits") << 1e300 << 1.0 << true;
    QTest::newRow("equal") << 12.0 << 12.0 << false;
    // A zero force has no arrow to keep visible, so it must not cause a cut.
    QTest::newRow("no smaller force") << 50.0 << 0.0 << false;
}

void TestPistonPress::forcesOfVeryDifferentSize()
{
    QFETCH(double, larger);
    QFETCH(double, smaller);
    QFETCH(bool, cut);
    const ArrowScale scale = arrowScale(larger, smaller, PistonPress::smallestArrowShare);
    // A share is a force's part of the full arrow length. Above 1 the arrow doesn't fit, which is
    // what a cut means.
    QCOMPARE(scale.share(larger) > 1, cut);
    if (!cut)
        QCOMPARE(scale.share(larger), 1.0);
    // A zero force has a share of 0 and is left out. The factor just below 1 forgives rounding
    // when the smaller force sits right at its least.
    if (smaller > 0)
        QVERIFY(scale.share(smaller) >= PistonPress::smallestArrowShare * (1 - 1e-12));
    // The force that the scale's bar stands for must take between a fifth and a half of the full
    // length, for every pair in the table.
    QVERIFY(scale.share(scale.bar) >= 0.2 && scale.share(scale.bar) <= 0.5);
}

// Plain notation for middling sizes, an exponent of at least two digits for the others, and four
// significant digits in both.
void TestPistonPress::numbersOfAnySize_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shortText");
    QTest::newRow("whole") << 1000.0 << QStringLiteral("1000");
    // The fifth digit is dropped by rounding, not by cutting: 9.9525… becomes 9,953.
    QTest::newRow("four digits") << 9.95250291036088 << QStringLiteral("9,953");
    QTest::newRow("a small share") << 0.04 << QStringLiteral("0,04");
    QTest::newRow("the least shown plainly") << 0.001 << QStringLiteral("0,001");
    QTest::newRow("huge") << 2.5e301 << QStringLiteral("2,5E+301");
    QTest::newRow("tiny") << 1.23456e-5 << QStringLiteral("1,235E-05");
    // A whole number of this size already takes an exponent, while 1000 above is written out.
    QTest::newRow("a million") << 1e6 << QStringLiteral("1E+06");
    QTest::newRow("negative") << -40.0 << QStringLiteral("-40");
    // Negative zero equals zero but would print a minus sign; the text must not show it.
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
}

void TestPistonPress::numbersOfAnySize()
{
    QFETCH(double, value);
    QFETCH(QString, shortText);
    // Plain string equality: the comma comes from the locale set in init().
    QCOMPARE(shortNumberText(value), shortText);
}

// The main made here starts a QCoreApplication, so no display is needed. The moc file is included
// after it because a class with Q_OBJECT defined in a .cpp has its meta-object code compiled in
// the same unit.
QTEST_GUILESS_MAIN(TestPistonPress)
#include "tst_pistonpress.moc"
