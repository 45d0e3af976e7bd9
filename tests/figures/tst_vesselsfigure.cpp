// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Densities.h"
#include "VesselsFigure.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

constexpr qreal perMetre = 1000; // the drawing's scale: a design unit to the millimetre

double densityRatio()
{
    return substance(LiquidsInUTube::lighter).density / substance(LiquidsInUTube::denser).density;
}

// How far the oil's surface moves for a step poured: the column less the interface's drop.
qreal oilSurfaceStep()
{
    return LiquidsInUTube::pourStep * (1 - densityRatio() / 2) * perMetre;
}

qreal surfaceY(const VesselsFigure &figure)
{
    return figure.vesselSurfaces().first().y1();
}

} // namespace

// Page 7's drawing shows what the physics says: the water at one height in every vessel, drawn
// to scale, and the oil's and the water's columns above the interface in the U tube in the
// inverse ratio of their densities; a drag moves the surface held.
class TestVesselsFigure : public QObject
{
    Q_OBJECT

private slots:
    void everyVesselsSurfaceAtOneHeight_data();
    void everyVesselsSurfaceAtOneHeight();
    void uTubeHeightsInTheInverseRatioOfTheDensities_data();
    void uTubeHeightsInTheInverseRatioOfTheDensities();
    void dragOnAVesselsSurface_data();
    void dragOnAVesselsSurface();
    void dragOnTheOilsSurface_data();
    void dragOnTheOilsSurface();
    void pressOffTheSurfacesMovesNothing();
    void changedOnlyWhenTheStateChanges();
};

void TestVesselsFigure::everyVesselsSurfaceAtOneHeight_data()
{
    QTest::addColumn<int>("pours");
    QTest::newRow("as the page opens") << 0;
    QTest::newRow("the least") << -20;
    QTest::newRow("a step in") << 1;
    QTest::newRow("all that fits") << 20;
}

void TestVesselsFigure::everyVesselsSurfaceAtOneHeight()
{
    QFETCH(int, pours);
    VesselsFigure least;
    least.stepToEnd(false);
    VesselsFigure figure;
    figure.step(Figure::Axis::Main, pours);
    const VesselsWithLiquid &vessels = figure.vessels();
    const double level = vessels.level();
    const QList<QLineF> surfaces = figure.vesselSurfaces();
    QCOMPARE(surfaces.size(), vessels.vessels().size());
    // To scale: as far above the least water's surface as the level is above its level.
    const qreal expectedY = surfaceY(least) - (level - least.vessels().level()) * perMetre;
    for (int i = 0; i < surfaces.size(); ++i) {
        const QLineF &surface = surfaces.at(i);
        const VesselForm &vessel = vessels.vessels().at(i);
        QVERIFY2(std::abs(surface.y1() - expectedY) < 1e-9 && surface.y2() == surface.y1(),
                 qPrintable(vessel.name));
        // Across the vessel, as wide as it is there (the funnel wider the higher), inside it.
        QVERIFY2(std::abs(surface.length() - vessel.horizontalWidthAt(level) * perMetre) < 1e-9,
                 qPrintable(vessel.name));
        QVERIFY2(figure.vesselInside(i, vessel.rim())
                         .containsPoint(surface.center(), Qt::OddEvenFill),
                 qPrintable(vessel.name));
    }
}

void TestVesselsFigure::uTubeHeightsInTheInverseRatioOfTheDensities_data()
{
    QTest::addColumn<double>("column"); // m of oil
    QTest::newRow("no oil") << 0.0;
    QTest::newRow("a step") << LiquidsInUTube::pourStep;
    QTest::newRow("4 cm") << 0.04;
    QTest::newRow("the most") << LiquidsInUTube::mostPoured;
}

void TestVesselsFigure::uTubeHeightsInTheInverseRatioOfTheDensities()
{
    QFETCH(double, column);
    VesselsFigure figure;
    figure.setOilColumn(column);
    const qreal oilHeight = figure.interfaceY() - figure.oilSurface().y1();
    const qreal waterHeight = figure.interfaceY() - figure.waterSurface().y1();
    QVERIFY(std::abs(oilHeight - column * perMetre) < 1e-9);
    QVERIFY2(std::abs(oilHeight * substance(LiquidsInUTube::lighter).density
                      - waterHeight * substance(LiquidsInUTube::denser).density)
                     < 1e-6,
             qPrintable(QStringLiteral("%1 and %2").arg(oilHeight).arg(waterHeight)));
    // The oil, lighter, stands higher; with none, the water at one level in both arms.
    QCOMPARE(figure.oilSurface().y1() < figure.waterSurface().y1(), column > 0);
    // Each surface across its own arm: the oil in the left one, the water in the right one.
    QVERIFY(figure.oilSurface().x2() < figure.waterSurface().x1());
}

void TestVesselsFigure::dragOnAVesselsSurface_data()
{
    QTest::addColumn<int>("vessel");
    QTest::addColumn<qreal>("moved"); // design units, down
    QTest::addColumn<QString>("end"); // "least", "full" or empty: the surface follows
    QTest::newRow("the wide vessel's surface up") << 0 << -20.0 << QString();
    QTest::newRow("the funnel's surface down") << 1 << 15.0 << QString();
    QTest::newRow("the leaning tube's surface up a little") << 3 << -4.0 << QString();
    QTest::newRow("far up: to the lowest rim") << 2 << -200.0 << QStringLiteral("full");
    QTest::newRow("far down: the least") << 0 << 200.0 << QStringLiteral("least");
}

void TestVesselsFigure::dragOnAVesselsSurface()
{
    QFETCH(int, vessel);
    QFETCH(qreal, moved);
    QFETCH(QString, end);
    VesselsFigure figure;
    const QPointF start = figure.vesselSurfaces().at(vessel).center();
    QVERIFY(figure.isHandle(start));
    figure.grab(start);
    figure.dragTo(start + QPointF(3, moved / 2));
    figure.dragTo(start + QPointF(6, moved));
    const VesselsWithLiquid &vessels = figure.vessels();
    if (end == QStringLiteral("full")) {
        QVERIFY(vessels.isFull());
    } else if (end == QStringLiteral("least")) {
        QCOMPARE(vessels.volume(), vessels.leastVolume());
    } else {
        // Within half a step's rise of the mouse, at a whole step of water.
        QVERIFY2(std::abs(surfaceY(figure) - (start.y() + moved)) < 3.5,
                 qPrintable(QString::number(surfaceY(figure) - start.y())));
        const double steps = vessels.volume() / VesselsWithLiquid::pourStep;
        QVERIFY(std::abs(steps - std::round(steps)) < 1e-9);
    }
}

void TestVesselsFigure::dragOnTheOilsSurface_data()
{
    QTest::addColumn<qreal>("moved"); // design units, down
    QTest::addColumn<double>("column"); // m, or -1: the surface follows the mouse
    QTest::newRow("up: more oil") << -9.0 << -1.0;
    QTest::newRow("down: less oil") << 12.0 << -1.0;
    QTest::newRow("far up: the most") << -200.0 << LiquidsInUTube::mostPoured;
    QTest::newRow("far down: none") << 200.0 << 0.0;
}

void TestVesselsFigure::dragOnTheOilsSurface()
{
    QFETCH(qreal, moved);
    QFETCH(double, column);
    VesselsFigure figure;
    const QPointF start = figure.oilSurface().center();
    QVERIFY(figure.isHandle(start));
    const double volume = figure.vessels().volume();
    figure.grab(start);
    figure.dragTo(start + QPointF(0, moved));
    if (column >= 0) {
        QCOMPARE(figure.uTube().oilColumn(), column);
    } else {
        QVERIFY2(std::abs(figure.oilSurface().y1() - (start.y() + moved)) <= oilSurfaceStep() / 2,
                 qPrintable(QString::number(figure.oilSurface().y1() - start.y())));
    }
    QCOMPARE(figure.vessels().volume(), volume); // the vessels' water is left as it was
}

void TestVesselsFigure::pressOffTheSurfacesMovesNothing()
{
    VesselsFigure figure;
    const QString before = figure.description();
    const QLineF surface = figure.vesselSurfaces().first();
    for (const QPointF off : {surface.center() + QPointF(0, 12), surface.center() - QPointF(0, 12),
                              figure.waterSurface().center()}) {
        QVERIFY(!figure.isHandle(off));
        figure.grab(off);
        figure.dragTo(off + QPointF(0, -30));
        QCOMPARE(figure.description(), before);
    }
}

void TestVesselsFigure::changedOnlyWhenTheStateChanges()
{
    VesselsFigure figure;
    QSignalSpy changed(&figure, &Figure::changed);
    figure.stepToEnd(true);
    figure.stepToEnd(true);
    figure.step(Figure::Axis::Main, 1); // full already
    QCOMPARE(changed.count(), 1);
    const int oilSteps = figure.uTube().pouredSteps();
    figure.step(Figure::Axis::Second, -oilSteps - 3);
    figure.step(Figure::Axis::Second, -1); // none left
    QCOMPARE(changed.count(), 2);
    QCOMPARE(figure.uTube().oilColumn(), 0.0);
    figure.step(Figure::Axis::Second, 1);
    QCOMPARE(changed.count(), 3);
}

QTEST_MAIN(TestVesselsFigure)
#include "tst_vesselsfigure.moc"
