// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Densities.h"
#include "HydrostaticPressure.h"
#include "PascalVessel.h"
#include "PlainSpaces.h"
#include "PressureInTank.h"

#include <QLocale>
#include <QTest>

#include <cmath>

namespace {

// The tolerance is relative, with a floor of one: for an expected 101292.8 a difference of about
// 1e-4 passes, and for an expected 0 the limit is 1e-9. A NaN fails, because comparing it gives
// false.
bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

} // namespace

// The pressure in a liquid at rest, P = Po + d·g·h: page 6's tank with a cube sunk in it, and
// page 10's closed vessel, where what a piston adds at the surface reaches every point.
class TestHydrostaticPressure : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, and again for each data row.
    void init();

    // Qt Test pairs slots by name: it calls pressureAtDepth_data() to build the rows and then
    // pressureAtDepth() once for each. Renaming one of the two breaks the pair.
    void pressureAtDepth_data();
    void pressureAtDepth();
    void cubeDepth_data();
    void cubeDepth();
    void facesPressAsTheirDepths();
    void oneScaleForTheTank();
    void description_data();
    void description();

    void pistonForce_data();
    void pistonForce();
    void addedPressureReachesEveryPoint_data();
    void addedPressureReachesEveryPoint();
    void oneScaleForThePascalVessel();
    void pascalDescription_data();
    void pascalDescription();
};

void TestHydrostaticPressure::init()
{
    // The expected sentences are written with decimal commas, as in "0,40 m", so the default
    // locale is fixed here and not taken from the machine that runs the test.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestHydrostaticPressure::pressureAtDepth_data()
{
    // The values of a row must follow the order and the types of these columns, and QFETCH finds
    // them by these names.
    QTest::addColumn<Liquid>("liquid");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("surfacePressure");
    QTest::addColumn<double>("expected");
    // 1000 kg/m³ × 9.8 × 1 m = 9800 Pa.
    QTest::newRow("a metre of water") << Liquid::Agua << 1.0 << 0.0 << 9800.0;
    // 920 × 9.8 × 0.5 = 4508 Pa.
    QTest::newRow("half a metre of oil") << Liquid::Aceite << 0.5 << 0.0 << 4508.0;
    // 13600 × 9.8 × 0.76 = 101292.8 Pa.
    QTest::newRow("76 cm of mercury") << Liquid::Mercurio << 0.76 << 0.0 << 101292.8;
    // With no depth the term d·g·h vanishes and the surface pressure must come back unchanged.
    QTest::newRow("at the free surface, the surface's") << Liquid::Agua << 0.0 << 2000.0 << 2000.0;
    // The liquid adds 1025 × 9.8 × 10 = 100450 Pa to the surface pressure, so this row needs both
    // terms.
    QTest::newRow("ten metres of sea water under the air")
            << Liquid::AguaDeMar << 10.0 << 101325.0 << 101325.0 + 100450.0;
}

void TestHydrostaticPressure::pressureAtDepth()
{
    QFETCH(Liquid, liquid);
    QFETCH(double, depth);
    QFETCH(double, surfacePressure);
    QFETCH(double, expected);
    // The leading :: is needed: inside the class, the plain name would find this test slot and not
    // the free function.
    const double pressure = ::pressureAtDepth(substance(liquid).density, depth, surfacePressure);
    QVERIFY2(near(pressure, expected), qPrintable(QString::number(pressure, 'g', 17)));
}

void TestHydrostaticPressure::cubeDepth_data()
{
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("expected");
    QTest::newRow("a step's depth") << 0.55 << 0.55;
    // 0.33 m goes to 0.35 m, as on a grid of 0.05 m: 0.33 / 0.05 = 6.6, whose nearest whole number
    // is 7.
    QTest::newRow("to the nearest step") << 0.33 << 0.35;
    // The limits are given by the tank's own constants, so this row and the next keep to them if
    // they change.
    QTest::newRow("not above the shallowest") << 0.0 << PressureInTank::shallowest;
    QTest::newRow("not below the deepest") << 1.2 << PressureInTank::deepest;
}

void TestHydrostaticPressure::cubeDepth()
{
    QFETCH(double, set);
    QFETCH(double, expected);
    PressureInTank tank;
    tank.setCubeDepth(set);
    QVERIFY(near(tank.cubeDepth(), expected));
    // Set again, nothing changes; its lower face still under water, clear of the bottom.
    QVERIFY(!tank.setCubeDepth(tank.cubeDepth()));
    // At the deepest setting the cube spans from 0.70 m to 0.90 m, above the bottom at 1.20 m.
    QVERIFY(tank.cubeDepth() + PressureInTank::cubeSide < PressureInTank::tankDepth);
}

void TestHydrostaticPressure::facesPressAsTheirDepths()
{
    PressureInTank tank;
    const double density = substance(PressureInTank::liquid).density;
    // Repeated additions of the step can end a hair above the deepest value; the margin of 1e-9
    // keeps that last step in the loop.
    for (double depth = PressureInTank::shallowest; depth <= PressureInTank::deepest + 1e-9;
         depth += PressureInTank::depthStep) {
        tank.setCubeDepth(depth);
        // The expected value starts from the depth the tank reports, not from the loop's variable,
        // which gathers rounding errors.
        QVERIFY(near(tank.upperFacePressure(), density * 9.8 * tank.cubeDepth()));
        // The lower face is pressed more by the weight of a column as high as the cube.
        QVERIFY(near(tank.lowerFacePressure() - tank.upperFacePressure(),
                     density * 9.8 * PressureInTank::cubeSide));
        // Pressure grows linearly with depth, so the value for a side is the mean of the two
        // faces: at 0.40 m, (3920 + 5880) / 2 = 4900 Pa.
        QVERIFY(near(tank.sidePressure(),
                     (tank.upperFacePressure() + tank.lowerFacePressure()) / 2));
    }
}

void TestHydrostaticPressure::oneScaleForTheTank()
{
    // The greatest pressure, the bottom's, at full length; a bar of 5000 Pa.
    const ArrowScale scale = PressureInTank::arrowScale();
    // 1000 × 9.8 × 1.20 m = 11760 Pa. The scale is asked of the class and not of a tank, so moving
    // a cube cannot change it.
    QVERIFY(near(scale.fullLength, 11760));
    QCOMPARE(scale.bar, 5000.0);
}

void TestHydrostaticPressure::description_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<QString>("faces");
    // The upper face gives 9800 × 0.40 = 3920 Pa, the lower one 9800 × 0.60 = 5880 Pa, and the
    // middle of the sides, at 0.50 m, 4900 Pa.
    QTest::newRow("as the page opens")
            << 0.4
            << QStringLiteral("La cara de arriba del cubo está a h = 0,40 m, donde la presión es "
                              "3920 Pa; la de abajo, a 0,60 m, soporta 5880 Pa, y las de los "
                              "lados, a media altura, 4900 Pa por igual.");
    // The same sums at the lower limit: 9800 × 0.70 = 6860, 9800 × 0.90 = 8820 and, halfway, 9800
    // × 0.80 = 7840 Pa.
    QTest::newRow("the deepest")
            << PressureInTank::deepest
            << QStringLiteral("La cara de arriba del cubo está a h = 0,70 m, donde la presión es "
                              "6860 Pa; la de abajo, a 0,90 m, soporta 8820 Pa, y las de los "
                              "lados, a media altura, 7840 Pa por igual.");
}

void TestHydrostaticPressure::description()
{
    QFETCH(double, depth);
    QFETCH(QString, faces);
    PressureInTank tank;
    tank.setCubeDepth(depth);
    // Just the sentence about the faces comes from the row. The opening and the bottom's 11760 Pa
    // stay the same wherever the cube is. The comparison is exact, so a change of one character in
    // the description has to be made here too.
    QCOMPARE(withPlainSpaces(tank.description()),
             QStringLiteral("Un depósito con agua hasta 1,20 m de profundidad, con paredes "
                            "verticales y un tramo inclinado, y un cubo de 20 cm de lado "
                            "sumergido. El agua empuja perpendicularmente a cada pared, al fondo y "
                            "a cada cara del cubo, con una presión que crece con la profundidad: "
                            "P = d.g.h. ")
                     + faces + QStringLiteral(" En el fondo la presión es 11760 Pa."));
}

void TestHydrostaticPressure::pistonForce_data()
{
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("expected");
    QTest::newRow("a step's force") << 14.0 << 14.0;
    // 6.9 N goes to 6 N, which fits steps of 2 N: 6.9 / 2 = 3.45, nearest 3. Rounding to whole
    // newtons would give 7.
    QTest::newRow("to the nearest step") << 6.9 << 6.0;
    QTest::newRow("none") << 0.0 << 0.0;
    QTest::newRow("not less than none") << -5.0 << 0.0;
    QTest::newRow("not more than the most") << 30.0 << PascalVessel::mostForce;
}

void TestHydrostaticPressure::pistonForce()
{
    QFETCH(double, set);
    QFETCH(double, expected);
    PascalVessel vessel;
    // The opening force is checked before setForce() replaces it.
    QCOMPARE(vessel.force(), 10.0); // as the page opens
    vessel.setForce(set);
    QCOMPARE(vessel.force(), expected);
    // The area is written out as 0.005 m², so the test also pins the value of the piston's area:
    // 10 N / 0.005 m² = 2000 Pa.
    QVERIFY(near(vessel.surfacePressure(), expected / 0.005)); // on 50 cm²
}

void TestHydrostaticPressure::addedPressureReachesEveryPoint_data()
{
    QTest::addColumn<double>("force");
    QTest::newRow("none") << 0.0;
    QTest::newRow("10 N") << 10.0;
    QTest::newRow("the most") << PascalVessel::mostForce;
}

void TestHydrostaticPressure::addedPressureReachesEveryPoint()
{
    QFETCH(double, force);
    PascalVessel vessel;
    vessel.setForce(force);
    const double density = substance(PascalVessel::liquid).density;
    // The start lies below any real depth, so an empty list of points would fail the last
    // comparison.
    double deeper = -1;
    for (const PascalVessel::Point &point : PascalVessel::points()) {
        // The whole of Po at every point, over the water's own d·g·h.
        QVERIFY(near(vessel.pressureAt(point.depth) - density * 9.8 * point.depth,
                     force / PascalVessel::pistonArea));
        // The water's share is asked of the class, without a vessel, so it cannot depend on the
        // force set above.
        QVERIFY(near(PascalVessel::weightPressure(point.depth), density * 9.8 * point.depth));
        deeper = std::max(deeper, point.depth);
    }
    QCOMPARE(deeper, PascalVessel::branchEndDepth); // the deepest point is the branch's end
}

void TestHydrostaticPressure::oneScaleForThePascalVessel()
{
    // The most force's 4000 Pa and the 4900 Pa of the water at the branch's end.
    const ArrowScale scale = PascalVessel::arrowScale();
    // 20 N / 0.005 m² = 4000 Pa and 9800 × 0.50 m = 4900 Pa add up to 8900 Pa, the greatest
    // pressure the vessel can show.
    QVERIFY(near(scale.fullLength, 8900));
    QCOMPARE(scale.bar, 2000.0);
}

void TestHydrostaticPressure::pascalDescription_data()
{
    QTest::addColumn<double>("force");
    QTest::addColumn<QString>("expected");
    // Both rows open with this sentence, which does not depend on the force.
    const QString vessel = QStringLiteral("Un recipiente cerrado, lleno de agua, con un émbolo de "
                                          "S = 50 cm² en el cuello y una rama inclinada hacia "
                                          "abajo. ");
    // Each figure is the piston's 2000 Pa plus 9800 × h: 490, 2450, 3920 and 4900 Pa become 2490,
    // 4450, 5920 and 6900 Pa.
    QTest::newRow("as the page opens")
            << 10.0
            << vessel
                       + QStringLiteral(
                               "El émbolo empuja con F = 10 N y añade en su cara, la "
                               "que toca el agua, la presión Po = F/S = 2000 Pa, que se transmite "
                               "íntegra a todos los puntos del líquido. A una "
                               "profundidad h, la presión es P = Po + §gh: bajo el "
                               "techo, a 0,05 m, 2490 Pa; en la pared izquierda, a "
                               "0,25 m, 4450 Pa; en el fondo, a 0,40 m, 5920 Pa; en el "
                               "extremo de la rama, a 0,50 m, 6900 Pa. Todas son "
                               "2000 Pa mayores que sin el émbolo.");
    // Without force the wording changes too: the piston "no empuja", the figures are the water's
    // alone, and the closing sentence about the increase is left out.
    QTest::newRow("no force")
            << 0.0
            << vessel
                       + QStringLiteral("El émbolo no empuja: en su cara, la que toca el agua, "
                                        "Po = 0 Pa, y la presión en cada punto es solo la del "
                                        "agua. A una profundidad h, la presión es "
                                        "P = Po + §gh: bajo el techo, a 0,05 m, 490 Pa; en la "
                                        "pared izquierda, a 0,25 m, 2450 Pa; en el fondo, a "
                                        "0,40 m, 3920 Pa; en el extremo de la rama, a 0,50 m, "
                                        "4900 Pa.");
}

void TestHydrostaticPressure::pascalDescription()
{
    QFETCH(double, force);
    QFETCH(QString, expected);
    PascalVessel vessel;
    vessel.setForce(force);
    QCOMPARE(withPlainSpaces(vessel.description()), expected);
}

// This main() creates a QCoreApplication, so the test runs without a display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHydrostaticPressure)
#include "tst_hydrostaticpressure.moc"
