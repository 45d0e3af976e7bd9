// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiquidAtRest.h"
#include "LiquidAtRestFigure.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

double area(const QPolygonF &polygon)
{
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon.at(i);
        const QPointF b = polygon.at((i + 1) % polygon.size());
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// The corners of the water that lie on its free surface: its topmost points.
QList<QPointF> surfaceCorners(const QPolygonF &water)
{
    const qreal top = water.boundingRect().top();
    QList<QPointF> corners;
    for (const QPointF corner : water) {
        if (std::abs(corner.y() - top) < 1e-6 && !corners.contains(corner))
            corners.append(corner);
    }
    return corners;
}

double distanceToSegment(QPointF point, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double t = QPointF::dotProduct(point - a, ab) / QPointF::dotProduct(ab, ab);
    const QPointF nearest = a + ab * std::clamp(t, 0.0, 1.0);
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

bool onOrInside(const QPolygonF &inside, QPointF point)
{
    for (qsizetype i = 0; i + 1 < inside.size(); ++i) {
        if (distanceToSegment(point, inside.at(i), inside.at(i + 1)) < 1e-6)
            return true;
    }
    return inside.containsPoint(point, Qt::OddEvenFill);
}

} // namespace

// Page 1's drawing shows the litre at rest as it stands: level in both vessels, the same water
// in each, meeting the tilted vessel's walls where the physics puts it.
class TestLiquidAtRestFigure : public QObject
{
    Q_OBJECT

private slots:
    void surfaceIsLevelFromWallToWall_data();
    void surfaceIsLevelFromWallToWall();
    void bothVesselsHoldTheSameLitre();
    void tiltedSurfaceMeetsTheWallsAtTheirLevels();
};

void TestLiquidAtRestFigure::surfaceIsLevelFromWallToWall_data()
{
    QTest::addColumn<QPolygonF>("inside");
    QTest::addColumn<QPolygonF>("water");
    QTest::addColumn<qreal>("surface");
    QTest::newRow("upright") << LiquidAtRestFigure::uprightInside()
                             << LiquidAtRestFigure::uprightWater()
                             << LiquidAtRestFigure::uprightSurface();
    QTest::newRow("tilted") << LiquidAtRestFigure::tiltedInside()
                            << LiquidAtRestFigure::tiltedWater()
                            << LiquidAtRestFigure::tiltedSurface();
}

void TestLiquidAtRestFigure::surfaceIsLevelFromWallToWall()
{
    QFETCH(QPolygonF, inside);
    QFETCH(QPolygonF, water);
    QFETCH(qreal, surface);
    QCOMPARE(water.boundingRect().top(), surface);
    // Two ends of one horizontal line, each on a wall of the vessel.
    const QList<QPointF> ends = surfaceCorners(water);
    QCOMPARE(ends.size(), 2);
    for (const QPointF end : ends) {
        bool onWall = false;
        for (qsizetype i = 0; i + 1 < inside.size(); ++i)
            onWall = onWall || distanceToSegment(end, inside.at(i), inside.at(i + 1)) < 1e-6;
        QVERIFY(onWall);
    }
    // All the water is inside the vessel, and below its surface.
    for (const QPointF corner : water) {
        QVERIFY(corner.y() >= surface - 1e-9);
        QVERIFY(onOrInside(inside, corner));
    }
}

void TestLiquidAtRestFigure::bothVesselsHoldTheSameLitre()
{
    const double scale = LiquidAtRestFigure::unitsPerMetre();
    const double litreSeenFromTheSide
            = LiquidAtRest::volume() / LiquidAtRest::baseSide * scale * scale;
    QVERIFY(std::abs(area(LiquidAtRestFigure::uprightWater()) - litreSeenFromTheSide) < 1e-6);
    QVERIFY(std::abs(area(LiquidAtRestFigure::tiltedWater()) - litreSeenFromTheSide) < 1e-6);
    QVERIFY(LiquidAtRestFigure::tiltedSurface() != LiquidAtRestFigure::uprightSurface());
}

void TestLiquidAtRestFigure::tiltedSurfaceMeetsTheWallsAtTheirLevels()
{
    // The bottom's corners, lowest first: the one on the table, then the raised one.
    QPolygonF corners = LiquidAtRestFigure::tiltedInside();
    corners.removeLast(); // the first again, closing it
    std::sort(corners.begin(), corners.end(), [](QPointF a, QPointF b) { return a.y() > b.y(); });
    const QList<QPointF> ends = surfaceCorners(LiquidAtRestFigure::tiltedWater());
    const LiquidAtRest::WallLevels levels = LiquidAtRest::wallLevels(LiquidAtRest::tiltDegrees);
    const double scale = LiquidAtRestFigure::unitsPerMetre();
    const auto along = [](QPointF from, QPointF to) {
        return std::hypot(to.x() - from.x(), to.y() - from.y());
    };
    // The vessel leans over to the left, its right side raised on the block.
    const QPointF leftEnd = ends.at(0).x() < ends.at(1).x() ? ends.at(0) : ends.at(1);
    const QPointF rightEnd = ends.at(0).x() < ends.at(1).x() ? ends.at(1) : ends.at(0);
    QVERIFY(std::abs(along(corners.at(0), leftEnd) - levels.loweredWall * scale) < 1e-6);
    QVERIFY(std::abs(along(corners.at(1), rightEnd) - levels.raisedWall * scale) < 1e-6);
}

QTEST_MAIN(TestLiquidAtRestFigure)
#include "tst_liquidatrestfigure.moc"
