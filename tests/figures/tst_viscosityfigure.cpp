// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ViscosityFigure.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

void addEverySpeed()
{
    QTest::addColumn<double>("speed");
    for (int steps = 1; steps * LaminarFlow::speedStep <= LaminarFlow::mostSpeed + 1e-9; ++steps)
        QTest::newRow(qPrintable(QStringLiteral("%1 cm/s").arg(steps)))
                << steps * LaminarFlow::speedStep;
}

// How far a point lies from the straight line through two others.
qreal offLine(QPointF point, const QLineF &line)
{
    const QPointF along = (line.p2() - line.p1()) / line.length();
    const QPointF from = point - line.p1();
    return std::abs(from.x() * along.y() - from.y() * along.x());
}

} // namespace

// Page 8's drawing shows laminar flow: each layer's speed in its band, growing evenly from
// nothing at the fixed plate to v at the moving one, and the same internal friction at every
// boundary between two layers, holding the faster back and dragging the slower on.
class TestViscosityFigure : public QObject
{
    Q_OBJECT

private slots:
    void speedsOnOneStraightLine_data();
    void speedsOnOneStraightLine();
    void frictionAtEveryBoundary_data();
    void frictionAtEveryBoundary();
    void dragOnTheMovingPlate_data();
    void dragOnTheMovingPlate();
    void changedOnlyWhenTheSpeedChanges();
};

void TestViscosityFigure::speedsOnOneStraightLine_data()
{
    addEverySpeed();
}

void TestViscosityFigure::speedsOnOneStraightLine()
{
    QFETCH(double, speed);
    ViscosityFigure figure;
    figure.setPlateSpeed(speed);
    const QLineF profile = figure.speedProfile();
    // From the fixed plate's face, where nothing moves, to the moving plate's, at v.
    QCOMPARE(profile.p1().y(), ViscosityFigure::fixedPlate().top());
    QCOMPARE(profile.p2().y(), ViscosityFigure::movingPlate().bottom());
    QCOMPARE(profile.p2().x(), figure.plateSpeed().p2().x());
    const QList<QLineF> speeds = figure.layerSpeeds();
    QCOMPARE(speeds.size(), LaminarFlow::layerCount);
    for (int layer = 0; layer < speeds.size(); ++layer) {
        const QLineF &arrow = speeds.at(layer);
        const QRectF band = ViscosityFigure::layerBand(layer);
        // Level, in the middle of its band, from the line they are all measured from, its head
        // on the straight line of the speeds, as long as its speed on the plate's scale.
        QCOMPARE(arrow.p1().y(), band.center().y());
        QCOMPARE(arrow.p2().y(), arrow.p1().y());
        QCOMPARE(arrow.p1().x(), profile.p1().x());
        QVERIFY(offLine(arrow.p2(), profile) < 1e-9);
        QVERIFY(std::abs(arrow.length() / figure.plateSpeed().length()
                         - figure.flow().layerSpeed(layer) / figure.flow().plateSpeed())
                < 1e-9);
    }
    // Layer 0 on the fixed plate, the last under the moving one.
    QCOMPARE(ViscosityFigure::layerBand(0).bottom(), ViscosityFigure::fixedPlate().top());
    QCOMPARE(ViscosityFigure::layerBand(LaminarFlow::layerCount - 1).top(),
             ViscosityFigure::movingPlate().bottom());
}

void TestViscosityFigure::frictionAtEveryBoundary_data()
{
    addEverySpeed();
}

void TestViscosityFigure::frictionAtEveryBoundary()
{
    QFETCH(double, speed);
    ViscosityFigure figure;
    figure.setPlateSpeed(speed);
    const QList<ViscosityFigure::Friction> pairs = figure.frictions();
    QCOMPARE(pairs.size(), LaminarFlow::layerCount - 1);
    qreal fastestHead = 0;
    for (const QLineF &arrow : figure.layerSpeeds())
        fastestHead = std::max(fastestHead, arrow.p2().x());
    ViscosityFigure fastest;
    fastest.stepToEnd(true);
    const qreal strongest = fastest.frictions().first().onUpper.length();
    for (int boundary = 1; boundary < LaminarFlow::layerCount; ++boundary) {
        const ViscosityFigure::Friction &pair = pairs.at(boundary - 1);
        const qreal y = ViscosityFigure::layerBand(boundary).bottom();
        // On the faster layer above, against its motion; on the slower below, with it.
        QVERIFY(pair.onUpper.p1().y() < y && pair.onUpper.p2().y() == pair.onUpper.p1().y());
        QVERIFY(pair.onLower.p1().y() > y && pair.onLower.p2().y() == pair.onLower.p1().y());
        QVERIFY(pair.onUpper.p2().x() < pair.onUpper.p1().x());
        QVERIFY(pair.onLower.p2().x() > pair.onLower.p1().x());
        // Equal and opposite, as strong at every boundary, growing with the plate's speed.
        QCOMPARE(pair.onUpper.length(), pair.onLower.length());
        QCOMPARE(pair.onUpper.length(), pairs.first().onUpper.length());
        QVERIFY(std::abs(pair.onUpper.length() / strongest
                         - figure.flow().plateSpeed() / LaminarFlow::mostSpeed)
                < 1e-9);
        // Clear of the speeds' arrows, in the oil.
        QVERIFY(std::min(pair.onUpper.p2().x(), pair.onLower.p1().x()) > fastestHead + 4);
        QVERIFY(ViscosityFigure::layerBand(boundary).contains(pair.onUpper.p1()));
        QVERIFY(ViscosityFigure::layerBand(boundary - 1).contains(pair.onLower.p1()));
    }
}

void TestViscosityFigure::dragOnTheMovingPlate_data()
{
    QTest::addColumn<qreal>("moved"); // design units, to the right
    QTest::addColumn<double>("speed");
    QTest::newRow("right: faster") << 24.0 << 0.06;
    QTest::newRow("left a step and a little") << -16.0 << 0.03;
    QTest::newRow("far left: the slowest") << -300.0 << LaminarFlow::speedStep;
    QTest::newRow("far right: the fastest") << 300.0 << LaminarFlow::mostSpeed;
}

void TestViscosityFigure::dragOnTheMovingPlate()
{
    QFETCH(qreal, moved);
    QFETCH(double, speed);
    ViscosityFigure figure;
    const QPointF start = ViscosityFigure::movingPlate().center();
    QVERIFY(figure.isHandle(start));
    QVERIFY(!figure.isHandle(ViscosityFigure::layerBand(2).center()));
    figure.grab(start);
    figure.dragTo(start + QPointF(moved / 2, 2));
    figure.dragTo(start + QPointF(moved, 2));
    QVERIFY(std::abs(figure.flow().plateSpeed() - speed) < 1e-12);
}

void TestViscosityFigure::changedOnlyWhenTheSpeedChanges()
{
    ViscosityFigure figure;
    QSignalSpy changed(&figure, &Figure::changed);
    figure.step(Figure::Axis::Main, -1);
    QVERIFY(std::abs(figure.flow().plateSpeed() - 0.03) < 1e-12);
    figure.step(Figure::Axis::Second, 1); // nothing moves sideways
    figure.stepToEnd(false);
    figure.stepToEnd(false);
    figure.step(Figure::Axis::Main, -1); // the slowest already
    QCOMPARE(changed.count(), 2);
}

QTEST_MAIN(TestViscosityFigure)
#include "tst_viscosityfigure.moc"
