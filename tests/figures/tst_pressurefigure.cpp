// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressureFigure.h"

#include <QLineF>
#include <QPolygonF>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

using Push = PressureFigure::Push;

qreal dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// The water: inside the tank's walls, under the free surface.
QPolygonF water()
{
    QPolygonF tank;
    for (const QPointF &corner : PressureFigure::tankOutline())
        tank << corner;
    const QRectF underTheSurface(0, PressureFigure::surfaceY(), Figure::cardSize.width(),
                                 Figure::cardSize.height());
    return tank.intersected(QPolygonF(underTheSurface));
}

// The stretch of the tank's wall a point lies on, if any.
std::optional<QLineF> wallUnder(QPointF point)
{
    const QList<QPointF> outline = PressureFigure::tankOutline();
    for (qsizetype i = 1; i < outline.size(); ++i) {
        const QLineF wall(outline.at(i - 1), outline.at(i));
        const QPointF along = (wall.p2() - wall.p1()) / wall.length();
        const QPointF from = point - wall.p1();
        const qreal across = std::abs(from.x() * along.y() - from.y() * along.x());
        const qreal at = dot(from, along);
        if (across < 1e-9 && at > 0 && at < wall.length())
            return wall;
    }
    return std::nullopt;
}

qreal distanceToSegment(QPointF point, const QLineF &segment)
{
    const QPointF along = segment.p2() - segment.p1();
    const qreal share
            = std::clamp(dot(point - segment.p1(), along) / dot(along, along), qreal(0), qreal(1));
    return QLineF(point, segment.p1() + along * share).length();
}

qreal distanceBetween(const QLineF &a, const QLineF &b)
{
    return std::min({distanceToSegment(a.p1(), b), distanceToSegment(a.p2(), b),
                     distanceToSegment(b.p1(), a), distanceToSegment(b.p2(), a)});
}

QLineF drawn(const Push &push)
{
    const qreal length = PressureFigure::arrowLength(PressureInTank::pressureAt(push.depth));
    return QLineF(push.tail(length), push.onto);
}

void addEveryCubeDepth()
{
    QTest::addColumn<double>("depth");
    for (int step = 0;; ++step) {
        const double depth = PressureInTank::shallowest + step * PressureInTank::depthStep;
        if (depth > PressureInTank::deepest + 1e-9)
            break;
        QTest::newRow(qPrintable(QStringLiteral("cube at %1 m").arg(depth, 0, 'f', 2))) << depth;
    }
}

} // namespace

// Page 6's drawing shows what the physics says: every push of the water square to the surface
// it presses, pointing from the water onto it, as long as the pressure at its depth (to one
// scale, nothing at the free surface), and the cube where its depth puts it.
class TestPressureFigure : public QObject
{
    Q_OBJECT

private slots:
    void wallPushesSquareToTheirWalls();
    void cubePushesSquareToItsFaces_data();
    void cubePushesSquareToItsFaces();
    void pushesGrowWithDepthToOneScale_data();
    void pushesGrowWithDepthToOneScale();
    void pushesStayInTheWaterAndApart_data();
    void pushesStayInTheWaterAndApart();
    void dragMovesTheCube_data();
    void dragMovesTheCube();
    void changedOnlyWhenTheCubeMoves();
};

void TestPressureFigure::wallPushesSquareToTheirWalls()
{
    const QPolygonF inside = water();
    int slanting = 0;
    for (const Push &push : PressureFigure::wallPushes()) {
        const std::optional<QLineF> wall = wallUnder(push.onto);
        QVERIFY2(wall,
                 qPrintable(QStringLiteral("(%1, %2)").arg(push.onto.x()).arg(push.onto.y())));
        const QPointF along = (wall->p2() - wall->p1()) / wall->length();
        QVERIFY(std::abs(dot(push.direction, along)) < 1e-9);
        QVERIFY(std::abs(std::hypot(push.direction.x(), push.direction.y()) - 1) < 1e-9);
        // From the water onto the wall: the water behind the head, the glass before it.
        QVERIFY(inside.containsPoint(push.onto - push.direction * 2, Qt::OddEvenFill));
        QVERIFY(!inside.containsPoint(push.onto + push.direction * 2, Qt::OddEvenFill));
        // Drawn where it presses: its depth is the depth of its head.
        QVERIFY(std::abs(PressureFigure::depthAt(push.onto.y()) - push.depth) < 1e-9);
        if (push.direction.x() != 0 && push.direction.y() != 0)
            ++slanting;
    }
    QVERIFY(slanting > 0); // on the slanting wall the pushes are neither level nor upright
}

void TestPressureFigure::cubePushesSquareToItsFaces_data()
{
    addEveryCubeDepth();
}

void TestPressureFigure::cubePushesSquareToItsFaces()
{
    QFETCH(double, depth);
    PressureFigure figure;
    figure.setCubeDepth(depth);
    const QRectF cube = figure.cubeRect();
    QCOMPARE(cube.width(), cube.height());
    QVERIFY(std::abs(PressureFigure::depthAt(cube.top()) - figure.tank().cubeDepth()) < 1e-9);
    QVERIFY(std::abs(PressureFigure::depthAt(cube.bottom()) - figure.tank().cubeDepth()
                     - PressureInTank::cubeSide)
            < 1e-9);
    const QList<Push> pushes = figure.cubePushes();
    QCOMPARE(pushes.size(), 4);
    for (const Push &push : pushes) {
        // Onto a face, square to it, from the water into the cube.
        const bool onSide = std::abs(push.onto.x() - cube.left()) < 1e-9
                            || std::abs(push.onto.x() - cube.right()) < 1e-9;
        const bool onTopOrBottom = std::abs(push.onto.y() - cube.top()) < 1e-9
                                   || std::abs(push.onto.y() - cube.bottom()) < 1e-9;
        QVERIFY(onSide != onTopOrBottom);
        QCOMPARE(push.direction.y() == 0, onSide);
        QVERIFY(cube.contains(push.onto + push.direction * 2));
        QVERIFY(!cube.contains(push.onto - push.direction * 2));
        QVERIFY(std::abs(PressureFigure::depthAt(push.onto.y()) - push.depth) < 1e-9);
    }
}

void TestPressureFigure::pushesGrowWithDepthToOneScale_data()
{
    addEveryCubeDepth();
}

void TestPressureFigure::pushesGrowWithDepthToOneScale()
{
    QFETCH(double, depth);
    PressureFigure figure;
    figure.setCubeDepth(depth);
    QList<Push> pushes = PressureFigure::wallPushes() + figure.cubePushes();
    // Each as long as its depth, to one scale for the whole drawing: nothing at the surface,
    // the bottom's at full length.
    const qreal perMetre = drawn(pushes.first()).length() / pushes.first().depth;
    for (const Push &push : std::as_const(pushes))
        QVERIFY(std::abs(drawn(push).length() - perMetre * push.depth) < 1e-9);
    QCOMPARE(PressureFigure::arrowLength(0), 0.0);
    // So the cube's lower face is pressed more than its upper one, its sides alike.
    const QList<Push> cube = figure.cubePushes();
    QVERIFY(drawn(cube.at(1)).length() > drawn(cube.at(0)).length());
    QCOMPARE(drawn(cube.at(2)).length(), drawn(cube.at(3)).length());
}

void TestPressureFigure::pushesStayInTheWaterAndApart_data()
{
    addEveryCubeDepth();
}

void TestPressureFigure::pushesStayInTheWaterAndApart()
{
    QFETCH(double, depth);
    PressureFigure figure;
    figure.setCubeDepth(depth);
    const QPolygonF inside = water();
    const QList<Push> walls = PressureFigure::wallPushes();
    const QList<Push> cube = figure.cubePushes();
    for (const Push &push : walls + cube)
        QVERIFY(inside.containsPoint(drawn(push).p1(), Qt::OddEvenFill));
    // No push of the cube runs into one of the walls' (a head is 9 units wide).
    for (const Push &onCube : cube) {
        for (const Push &onWall : walls) {
            QVERIFY2(distanceBetween(drawn(onCube), drawn(onWall)) > 6,
                     qPrintable(QStringLiteral("at %1 m and %2 m")
                                        .arg(onCube.depth)
                                        .arg(onWall.depth)));
        }
    }
}

void TestPressureFigure::dragMovesTheCube_data()
{
    QTest::addColumn<qreal>("moved"); // design units, down
    QTest::addColumn<double>("depth");
    const qreal perMetre = 160 / PressureInTank::tankDepth;
    QTest::newRow("down 10 cm") << 0.1 * perMetre << 0.5;
    QTest::newRow("up 5 cm and a little") << -0.06 * perMetre << 0.35;
    QTest::newRow("far up: the shallowest") << -200.0 << PressureInTank::shallowest;
    QTest::newRow("far down: the deepest") << 200.0 << PressureInTank::deepest;
}

void TestPressureFigure::dragMovesTheCube()
{
    QFETCH(qreal, moved);
    QFETCH(double, depth);
    PressureFigure figure;
    const QPointF start = figure.cubeRect().center();
    QVERIFY(figure.isHandle(start));
    QVERIFY(!figure.isHandle(start + QPointF(0, -40)));
    figure.grab(start);
    figure.dragTo(start + QPointF(5, moved / 2));
    figure.dragTo(start + QPointF(5, moved));
    QVERIFY2(std::abs(figure.tank().cubeDepth() - depth) < 1e-9,
             qPrintable(QString::number(figure.tank().cubeDepth())));
}

void TestPressureFigure::changedOnlyWhenTheCubeMoves()
{
    PressureFigure figure;
    QSignalSpy changed(&figure, &Figure::changed);
    figure.step(Figure::Axis::Main, 1); // up
    QVERIFY(std::abs(figure.tank().cubeDepth() - 0.35) < 1e-9);
    figure.step(Figure::Axis::Second, 1); // nothing moves sideways
    figure.stepToEnd(false);
    figure.stepToEnd(false);
    figure.step(Figure::Axis::Main, 1); // already the shallowest
    QCOMPARE(changed.count(), 2);
    QCOMPARE(figure.tank().cubeDepth(), PressureInTank::shallowest);
}

QTEST_MAIN(TestPressureFigure)
#include "tst_pressurefigure.moc"
