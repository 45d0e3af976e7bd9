// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiquidAtRest.h"
#include "PlainSpaces.h"
#include "SurfaceTension.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <numbers>

// The free surface of water: level at rest whatever the position of its vessel, and dimpled
// under a needle that it holds up.
class TestSurfaces : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Qt Test pairs a test with the slot of the same name plus _data and runs it once for each
    // row, so the two names must change together.
    void tiltedVesselKeepsItsWater_data();
    void tiltedVesselKeepsItsWater();
    void liquidAtRestDescription();
    void needleIsHeldUp();
    void surfaceBesideTheNeedle_data();
    void surfaceBesideTheNeedle();
    void surfaceTensionDescription();
};

// Qt Test calls this before each test function and each data row. The descriptions are compared
// with Spanish text, decimal commas included, so the machine's own locale must not decide the
// result.
void TestSurfaces::init()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// The water keeps its area in cross-section, so one wall gains what the other loses and each pair
// adds up to 0.20 m. With walls 0.10 m apart the change is 0.05 × tan(tilt): at 25 degrees 0.05 ×
// 0.4663 = 0.0233, and at 45 degrees 0.05.
void TestSurfaces::tiltedVesselKeepsItsWater_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("lowered"); // along the wall that went down
    QTest::addColumn<double>("raised");
    QTest::newRow("upright: 10 cm on both walls") << 0.0 << 0.10 << 0.10;
    QTest::newRow("the page's 25 degrees") << 25.0 << 0.123316 << 0.076684;
    QTest::newRow("45 degrees") << 45.0 << 0.15 << 0.05;
    // A change of 0.08 m means a tangent of 1.6, so largestTilt() has to be about 58 degrees for
    // this row to hold.
    QTest::newRow("as far as the rim") << LiquidAtRest::largestTilt() << 0.18 << 0.02;
}

void TestSurfaces::tiltedVesselKeepsItsWater()
{
    QFETCH(double, tilt);
    QFETCH(double, lowered);
    QFETCH(double, raised);
    const LiquidAtRest::WallLevels levels = LiquidAtRest::wallLevels(tilt);
    // Levels are in metres: the tolerance is a micrometre, in keeping with expected values written
    // to six decimals.
    QVERIFY2(std::abs(levels.loweredWall - lowered) < 1e-6,
             qPrintable(QString::number(levels.loweredWall)));
    QVERIFY2(std::abs(levels.raisedWall - raised) < 1e-6,
             qPrintable(QString::number(levels.raisedWall)));
}

void TestSurfaces::liquidAtRestDescription()
{
    // The 12,3 and 7,7 centimetres are the levels of the 25 degrees row, rounded to one decimal.
    QCOMPARE(withPlainSpaces(LiquidAtRest::description()),
             QStringLiteral("Dos vasos iguales, de base cuadrada de 10 centímetros de lado, con 1 "
                            "litro de agua en reposo cada uno: uno derecho y el otro inclinado 25 "
                            "grados, con un lado levantado sobre un taco de madera. En los dos, la "
                            "superficie libre del agua es plana y horizontal, perpendicular a la "
                            "gravedad, que actúa hacia abajo con g = 9,8 m/s². En el vaso derecho "
                            "el agua llega a 10 centímetros del fondo; en el inclinado, medido a "
                            "lo largo de las paredes, llega a 12,3 centímetros en la pared que "
                            "queda abajo y a 7,7 centímetros en la del lado levantado. El agua "
                            "está en equilibrio: ninguna de sus partes se mueve respecto de las "
                            "demás."));
}

void TestSurfaces::needleIsHeldUp()
{
    // A steel needle 4 cm long and 0,8 mm thick: 0,158 g, so 1,55 mN.
    QVERIFY(std::abs(SurfaceTension::needleWeight() - 1.5515e-3) < 1e-6);
    QVERIFY(std::abs(SurfaceTension::edgeForce() - 0.073 * 0.04) < 1e-15);
    // If the weight exceeded the largest hold, the sine in the balance below would have to be
    // greater than 1 and no slope could satisfy it.
    QVERIFY(SurfaceTension::needleWeight() < SurfaceTension::largestHold());
    // The upward parts of the two pulls bear it.
    const double slope = SurfaceTension::edgeSlope();
    QVERIFY(std::abs(2 * SurfaceTension::edgeForce() * std::sin(slope)
                     - SurfaceTension::needleWeight())
            < 1e-15);
    // The slope is in radians. Its sine is 1.5515 / (2 × 2.92) = 0.2657, which gives 15.41
    // degrees.
    QVERIFY(std::abs(slope * 180 / std::numbers::pi - 15.41) < 0.01);
    QVERIFY(std::abs(SurfaceTension::capillaryLength() - 2.729e-3) < 1e-6);
}

// No row has a share of 0: the step taken along the profile is a fraction of the slope, so it
// would vanish and leave 0/0.
void TestSurfaces::surfaceBesideTheNeedle_data()
{
    QTest::addColumn<double>("share"); // of the slope at the needle's edge
    QTest::newRow("at the edge") << 1.0;
    QTest::newRow("half the slope") << 0.5;
    QTest::newRow("a tenth") << 0.1;
    QTest::newRow("nearly level") << 0.001;
}

void TestSurfaces::surfaceBesideTheNeedle()
{
    QFETCH(double, share);
    const double slope = SurfaceTension::edgeSlope() * share;
    const SurfaceTension::SurfacePoint point = SurfaceTension::surfaceAt(slope);
    const double c = SurfaceTension::capillaryLength();
    // Gravity and tension balance where the curvature is depth/c²: depth² = 2c²(1 − cos slope).
    QVERIFY(std::abs(point.depth * point.depth - 2 * c * c * (1 - std::cos(slope))) < 1e-15);
    // Distances start at the needle's edge. The exact comparison works because share is the
    // literal from the row.
    if (share == 1.0)
        QCOMPARE(point.distance, 0.0);
    // The profile has the slope it was asked at: a step along it.
    const double step = slope * 1e-4;
    // The gentler slope lies farther out and the steeper one nearer the needle. In the edge row
    // slope + step is steeper than the edge itself, so surfaceAt must not clamp there.
    const SurfaceTension::SurfacePoint before = SurfaceTension::surfaceAt(slope - step);
    const SurfaceTension::SurfacePoint after = SurfaceTension::surfaceAt(slope + step);
    const double drawnSlope = (after.depth - before.depth) / (before.distance - after.distance);
    // The tolerance is relative, so the nearly level row is held as strictly as the edge.
    QVERIFY2(std::abs(std::atan(drawnSlope) - slope) < 1e-6 * slope,
             qPrintable(QString::number(std::atan(drawnSlope)) + QLatin1Char(' ')
                        + QString::number(slope)));
    // Out from the needle it rises towards the level far away.
    QVERIFY(before.distance > point.distance && before.depth < point.depth);
}

void TestSurfaces::surfaceTensionDescription()
{
    // Only this passage is required, so other text may surround it. Its figures are rounded from
    // those in needleIsHeldUp: 1.55 to 1,6, 15.41 to 15 and 2.92 to 2,9.
    const QString description = withPlainSpaces(SurfaceTension::description());
    QVERIFY2(description.contains(QStringLiteral(
                     "una aguja de acero de 4 centímetros de largo y 0,8 milímetros de grosor, "
                     "vista de frente, sobre el agua: la superficie se hunde bajo ella sin "
                     "romperse. Su peso, 1,6 milinewtons, lo equilibran las dos fuerzas de la "
                     "tensión superficial, una en cada borde, tangentes a la superficie e "
                     "inclinadas 15 grados hacia arriba. Cada una vale la tensión superficial del "
                     "agua, 0,073 N/m, por la longitud de la aguja: 2,9 milinewtons; juntas "
                     "podrían sostener hasta 5,8 milinewtons, más que su peso.")),
             qPrintable(description));
}

QTEST_GUILESS_MAIN(TestSurfaces)
#include "tst_surfaces.moc"
