// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PascalFigure.h"

#include <QLineF>
#include <QPolygonF>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// Two vectors are perpendicular when this is 0. Two unit vectors give 1 only when they point the
// same way, which the tests use to tell a push from its opposite.
qreal dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

QPolygonF inside()
{
    QPolygonF vessel;
    for (const QPointF &corner : PascalFigure::insideOutline())
        vessel << corner;
    return vessel;
}

// The water: the vessel's inside under the piston's face.
QPolygonF water()
{
    // The rectangle reaches a whole card height below the surface, so that only its top edge cuts
    // the vessel.
    const QRectF underThePiston(0, PascalFigure::surfaceY(), Figure::cardSize.width(),
                                Figure::cardSize.height());
    return inside().intersected(QPolygonF(underThePiston));
}

// The stretch of the vessel's wall (or of the piston's face) a point lies on.
std::optional<QLineF> wallUnder(QPointF point)
{
    // The outline is an open line: n corners give n - 1 walls. The piston's face is added below as
    // one more stretch, joining the two ends at the height of the surface.
    QList<QPointF> outline = PascalFigure::insideOutline();
    QList<QLineF> walls;
    for (qsizetype i = 1; i < outline.size(); ++i)
        walls.append(QLineF(outline.at(i - 1), outline.at(i)));
    walls.append(QLineF(QPointF(outline.last().x(), PascalFigure::surfaceY()),
                        QPointF(outline.first().x(), PascalFigure::surfaceY())));
    for (const QLineF &wall : std::as_const(walls)) {
        const QPointF along = (wall.p2() - wall.p1()) / wall.length();
        const QPointF from = point - wall.p1();
        // With a unit vector along the wall, the cross product is the distance from the wall's
        // line and the dot product the distance along it. For a wall from (0, 0) to (10, 0), the
        // point (4, 0) gives across 0 and at 4. The strict bounds leave out the corners, where the
        // wall would be ambiguous.
        const qreal across = std::abs(from.x() * along.y() - from.y() * along.x());
        const qreal at = dot(from, along);
        if (across < 1e-9 && at > 0 && at < wall.length())
            return wall;
    }
    return std::nullopt;
}

void addForces()
{
    QTest::addColumn<double>("force");
    QTest::newRow("no force") << 0.0;
    QTest::newRow("a step") << PascalVessel::forceStep;
    QTest::newRow("as the page opens") << 10.0;
    QTest::newRow("the most") << PascalVessel::mostForce;
}

} // namespace

// Page 10's drawing shows Pascal's principle: the piston's added pressure drawn as long at
// every point of the wall, the water's own pressure growing with the depth, both square to the
// wall from the water.
class TestPascalFigure : public QObject
{
    Q_OBJECT

private slots:
    void pointsOnTheWallAtTheirDepths();
    // Qt Test runs a slot once for each row that its _data slot adds.
    void addedPushesEqualEverywhere_data();
    void addedPushesEqualEverywhere();
    void pushesInTheWater_data();
    void pushesInTheWater();
    void dragOnThePistonPushesHarder_data();
    void dragOnThePistonPushesHarder();
    void changedOnlyWhenTheForceChanges();
};

void TestPascalFigure::pointsOnTheWallAtTheirDepths()
{
    const QPolygonF wet = water();
    QList<double> depths;
    for (const PascalFigure::WallPoint &point : PascalFigure::wallPoints()) {
        const std::optional<QLineF> wall = wallUnder(point.onto);
        QVERIFY2(wall,
                 qPrintable(QStringLiteral("(%1, %2)").arg(point.onto.x()).arg(point.onto.y())));
        const QPointF along = (wall->p2() - wall->p1()) / wall->length();
        QVERIFY(std::abs(dot(point.direction, along)) < 1e-9);
        // Being square to the wall leaves two opposite directions possible. Water two units behind
        // the point and none two units ahead settle that it points outwards.
        QVERIFY(wet.containsPoint(point.onto - point.direction * 2, Qt::OddEvenFill));
        QVERIFY(!wet.containsPoint(point.onto + point.direction * 2, Qt::OddEvenFill));
        QVERIFY(std::abs(PascalFigure::depthAt(point.onto.y()) - point.depth) < 1e-9);
        depths.append(point.depth);
    }
    // The piston's face, then the points whose pressures the description gives.
    QCOMPARE(depths.takeFirst(), 0.0);
    // The piston's face has been taken off the list, so the remaining depths must match the
    // vessel's points in number and in order.
    QList<double> described;
    for (const PascalVessel::Point &point : PascalVessel::points())
        described.append(point.depth);
    QCOMPARE(depths, described);
}

void TestPascalFigure::addedPushesEqualEverywhere_data()
{
    addForces();
}

void TestPascalFigure::addedPushesEqualEverywhere()
{
    QFETCH(double, force);
    PascalFigure figure;
    figure.setForce(force);
    const qreal added = PascalFigure::arrowLength(force / PascalVessel::pistonArea);
    const QList<PascalFigure::WallPoint> points = PascalFigure::wallPoints();
    const QList<PascalFigure::Push> pushes = figure.pushes();
    // Po alone on the piston's face, Po and §gh at every other point.
    QCOMPARE(pushes.size(), 2 * points.size() - 1);
    // Index into the flat list of pushes: one for the piston's face, then two for each deeper
    // point. Three points would give pushes 0, then 1 and 2, then 3 and 4.
    int at = 0;
    for (const PascalFigure::WallPoint &point : points) {
        const PascalFigure::Push addedPush = pushes.at(at++);
        QVERIFY(addedPush.added);
        QVERIFY(std::abs(QLineF(addedPush.tail, addedPush.head).length() - added) < 1e-9);
        QVERIFY(wallUnder(addedPush.head));
        // The piston's face has no second push, so reading one here would put the index out of
        // step for the points that follow.
        if (point.depth == 0)
            continue;
        const PascalFigure::Push own = pushes.at(at++);
        QVERIFY(!own.added);
        QVERIFY(std::abs(QLineF(own.tail, own.head).length()
                         - PascalFigure::arrowLength(PascalVessel::weightPressure(point.depth)))
                < 1e-9);
        // Both square to the wall they press, side by side, their heads on it.
        QCOMPARE(wallUnder(own.head), wallUnder(point.onto));
        QCOMPARE(wallUnder(addedPush.head), wallUnder(point.onto));
        for (const PascalFigure::Push &push : {addedPush, own}) {
            // A push of no length has no direction, and finding one would divide by zero.
            if (push.head != push.tail) {
                const QPointF way = (push.head - push.tail) / QLineF(push.tail, push.head).length();
                QVERIFY(std::abs(dot(way, point.direction) - 1) < 1e-9);
            }
        }
        QVERIFY(QLineF(own.head, addedPush.head).length() >= 9); // a head's width apart
    }
}

void TestPascalFigure::pushesInTheWater_data()
{
    addForces();
}

void TestPascalFigure::pushesInTheWater()
{
    QFETCH(double, force);
    PascalFigure figure;
    figure.setForce(force);
    const QPolygonF wet = water();
    for (const PascalFigure::Push &push : figure.pushes()) {
        if (push.tail == push.head)
            continue; // nothing drawn
        // Its tail and its middle in the water: no push runs through a wall.
        for (const QPointF &along : {push.tail, (push.tail + push.head) / 2}) {
            // The head is not tried, as it lies on the water's very edge.
            QVERIFY2(wet.containsPoint(along, Qt::OddEvenFill),
                     qPrintable(QStringLiteral("(%1, %2)").arg(along.x()).arg(along.y())));
        }
    }
}

void TestPascalFigure::dragOnThePistonPushesHarder_data()
{
    QTest::addColumn<qreal>("moved"); // design units, down
    QTest::addColumn<double>("force");
    // From the opening 10, every 8 units of drag are worth a step of 2: 16 units give 14. Moving
    // up 10 units is a step and a quarter, which counts as one and gives 8.
    QTest::newRow("down two steps") << 16.0 << 14.0;
    QTest::newRow("up a step and a little") << -10.0 << 8.0;
    QTest::newRow("far down: the most") << 300.0 << PascalVessel::mostForce;
    QTest::newRow("far up: none") << -300.0 << 0.0;
}

void TestPascalFigure::dragOnThePistonPushesHarder()
{
    QFETCH(qreal, moved);
    QFETCH(double, force);
    PascalFigure figure;
    const QPointF start = figure.knobRect().center();
    QVERIFY(figure.isHandle(start));
    QVERIFY(!figure.isHandle(QPointF(120, 150)));
    figure.grab(start);
    // Two moves show that the drag is measured from where it was grabbed: adding 8 and then 16
    // units would make three steps instead of two. The 3 units sideways must change nothing.
    figure.dragTo(start + QPointF(3, moved / 2));
    figure.dragTo(start + QPointF(3, moved));
    QCOMPARE(figure.vessel().force(), force);
}

void TestPascalFigure::changedOnlyWhenTheForceChanges()
{
    PascalFigure figure;
    QSignalSpy changed(&figure, &Figure::changed);
    figure.step(Figure::Axis::Main, 1);
    QCOMPARE(figure.vessel().force(), 12.0);
    figure.step(Figure::Axis::Second, 1); // nothing moves sideways
    // The first call reaches the most and signals; the repeat and the step after it find nothing
    // to change. With the first step to 12, that makes two signals.
    figure.stepToEnd(true);
    figure.stepToEnd(true);
    figure.step(Figure::Axis::Main, 1); // the most already
    QCOMPARE(changed.count(), 2);
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is declared in a
// source file, not in a header.
QTEST_MAIN(TestPascalFigure)
#include "tst_pascalfigure.moc"
