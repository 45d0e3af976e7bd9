// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LaminarFlow.h"
#include "PlainSpaces.h"

#include <QLocale>
#include <QTest>

#include <cmath>

namespace {

// The tolerance is absolute, since the speeds compared are at most 0.08 m/s and one of the
// expected values is 0, where a purely relative limit would demand an exact match.
bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= 1e-12;
}

} // namespace

// Page 8's oil between a fixed plate and a moving one: its layers' speeds and its words.
class TestLaminarFlow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row.
    void init();

    void plateSpeed_data();
    void plateSpeed();
    void speedGrowsEvenlyFromTheFixedPlate_data();
    void speedGrowsEvenlyFromTheFixedPlate();
    void description_data();
    void description();
};

void TestLaminarFlow::init()
{
    // The description is expected with decimal commas, whatever the locale of the machine.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestLaminarFlow::plateSpeed_data()
{
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("expected");
    QTest::newRow("a step's speed") << 0.06 << 0.06;
    // 0.026 m/s goes to 0.03, as on a grid of 0.01: 2.6 steps, nearest 3.
    QTest::newRow("to the nearest step") << 0.026 << 0.03;
    // The lower limit is one step and not zero, so a request for 0 leaves the plate moving.
    QTest::newRow("never at rest") << 0.0 << LaminarFlow::speedStep;
    QTest::newRow("not faster than the most") << 1.0 << LaminarFlow::mostSpeed;
}

void TestLaminarFlow::plateSpeed()
{
    QFETCH(double, set);
    QFETCH(double, expected);
    LaminarFlow flow;
    // A new flow is checked before anything is set, so the opening speed is tested in each row.
    QVERIFY(near(flow.plateSpeed(), 0.04)); // as the page opens
    flow.setPlateSpeed(set);
    QVERIFY(near(flow.plateSpeed(), expected));
    // setPlateSpeed() returns false when nothing changes. Setting the speed it has just reported
    // must therefore leave it as it is, with no drift from rounding it a second time.
    QVERIFY(!flow.setPlateSpeed(flow.plateSpeed()));
}

void TestLaminarFlow::speedGrowsEvenlyFromTheFixedPlate_data()
{
    QTest::addColumn<double>("speed");
    QTest::newRow("the slowest") << LaminarFlow::speedStep;
    QTest::newRow("as the page opens") << 0.04;
    QTest::newRow("the fastest") << LaminarFlow::mostSpeed;
}

void TestLaminarFlow::speedGrowsEvenlyFromTheFixedPlate()
{
    QFETCH(double, speed);
    LaminarFlow flow;
    flow.setPlateSpeed(speed);
    // Together the checks below fix this value for the six layers: the lowest moves at s/2, the
    // highest is five slidings faster, at 5.5 s, and another half sliding reaches the plate, so s
    // = v/6. With v = 0.04 m/s, s is about 0.0067 m/s.
    const double sliding = flow.slidingSpeed();
    // Each layer slides on the one below it as fast; half a layer from each plate, the speed is
    // half a layer's sliding from the plate's: nothing at the fixed one, v at the moving one.
    for (int layer = 1; layer < LaminarFlow::layerCount; ++layer)
        QVERIFY(near(flow.layerSpeed(layer) - flow.layerSpeed(layer - 1), sliding));
    // This fixes where the speeds start: equal steps alone would also hold if all the layers were
    // faster by the same amount.
    QVERIFY(near(flow.layerSpeed(0) - sliding / 2, 0));
    QVERIFY(near(flow.layerSpeed(LaminarFlow::layerCount - 1) + sliding / 2, flow.plateSpeed()));
}

void TestLaminarFlow::description_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("layers");
    // The layers' speeds are v × (i + 0.5) / 6 for i from 0 to 5. With 4 cm/s they are 0.333, 1,
    // 1.667, 2.333, 3 and 3.667, shown with one decimal. Semicolons part them because the comma is
    // the decimal sign.
    QTest::newRow("as the page opens") << 0.04 << QStringLiteral("4 cm/s")
                                       << QStringLiteral("0,3; 1,0; 1,7; 2,3; 3,0 y 3,7 cm/s");
    // Twice the speed doubles each value before rounding: 0.333 becomes 0.667, shown as 0,7 and
    // not as twice 0,3.
    QTest::newRow("the fastest") << LaminarFlow::mostSpeed << QStringLiteral("8 cm/s")
                                 << QStringLiteral("0,7; 2,0; 3,3; 4,7; 6,0 y 7,3 cm/s");
}

void TestLaminarFlow::description()
{
    QFETCH(double, speed);
    QFETCH(QString, plate);
    QFETCH(QString, layers);
    LaminarFlow flow;
    flow.setPlateSpeed(speed);
    // The plate's speed and the list of layers come from the row; the rest must be the same at any
    // speed. The words "seis capas" are fixed here, so a change in the number of layers also
    // changes this text.
    QCOMPARE(withPlainSpaces(flow.description()),
             QStringLiteral("Aceite entre una placa fija, abajo, y otra que se mueve arriba a v = ")
                     + plate
                     + QStringLiteral(", en régimen laminar: avanza en seis capas paralelas que se "
                                      "deslizan unas sobre otras con velocidades distintas, más "
                                      "despacio cuanto más cerca están de la placa fija; de abajo "
                                      "arriba, ")
                     + layers
                     + QStringLiteral(". Entre cada capa y las contiguas aparecen fuerzas de "
                                      "rozamiento interno que se oponen a su movimiento relativo: "
                                      "frenan a la más rápida y arrastran a la más lenta, y son "
                                      "mayores cuanto más deprisa se mueve la placa."));
}

// No window is needed, so the main() made here uses a QCoreApplication.
QTEST_GUILESS_MAIN(TestLaminarFlow)
#include "tst_laminarflow.moc"
