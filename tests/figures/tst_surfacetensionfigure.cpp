// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SurfaceTension.h"
#include "SurfaceTensionFigure.h"

#include <QTest>

#include <cmath>

namespace {

QPointF vector(const QLineF &line)
{
    return line.p2() - line.p1();
}

qreal direction(QPointF v)
{
    return std::atan2(v.y(), v.x());
}

} // namespace

// Page 5's drawing: the pulls on a molecule inside cancel and those on one at the surface leave
// a pull into the liquid; the needle rests in a dimple, held by the pulls of the surface along
// itself, which bear its weight.
class TestSurfaceTensionFigure : public QObject
{
    Q_OBJECT

private slots:
    void pullsOnTheMolecules();
    void needleIsInBalance();
    void pullsRunAlongTheSurface_data();
    void pullsRunAlongTheSurface();
    void surfaceDipsUnderTheNeedle();
};

void TestSurfaceTensionFigure::pullsOnTheMolecules()
{
    const QList<QLineF> inside
            = SurfaceTensionFigure::pullsOn(SurfaceTensionFigure::insideMolecule());
    QCOMPARE(inside.size(), 6); // neighbours all round
    QPointF sum;
    for (const QLineF &pull : inside)
        sum += vector(pull);
    QVERIFY2(std::hypot(sum.x(), sum.y()) < 1e-9, "balanced inside");

    const QPointF atSurface = SurfaceTensionFigure::surfaceMolecule();
    QCOMPARE(atSurface.y() - SurfaceTensionFigure::moleculeSurface() > 0, true);
    const QList<QLineF> pulls = SurfaceTensionFigure::pullsOn(atSurface);
    QCOMPARE(pulls.size(), 4); // beside and below: nothing above
    for (const QLineF &pull : pulls)
        QVERIFY(vector(pull).y() >= -1e-9);
    const QPointF net = vector(SurfaceTensionFigure::netPull());
    QVERIFY2(std::abs(net.x()) < 1e-9 && net.y() > 0, "straight down, into the liquid");
}

void TestSurfaceTensionFigure::needleIsInBalance()
{
    // The three forces drawn to one scale add up to nothing.
    const QPointF sum = vector(SurfaceTensionFigure::weightArrow())
                        + vector(SurfaceTensionFigure::tensionArrow(false))
                        + vector(SurfaceTensionFigure::tensionArrow(true));
    QVERIFY2(std::hypot(sum.x(), sum.y()) < 1e-9,
             qPrintable(QString::number(sum.x()) + QLatin1Char(' ') + QString::number(sum.y())));
    QVERIFY(vector(SurfaceTensionFigure::weightArrow()).y() > 0);
    QCOMPARE(SurfaceTensionFigure::weightArrow().p1(), SurfaceTensionFigure::needleCentre());
}

void TestSurfaceTensionFigure::pullsRunAlongTheSurface_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("left edge") << false;
    QTest::newRow("right edge") << true;
}

void TestSurfaceTensionFigure::pullsRunAlongTheSurface()
{
    QFETCH(bool, right);
    const QLineF pull = SurfaceTensionFigure::tensionArrow(right);
    // It acts where the surface meets the needle...
    const QPointF centre = SurfaceTensionFigure::needleCentre();
    QVERIFY(std::abs(QLineF(centre, pull.p1()).length() - SurfaceTensionFigure::needleRadius())
            < 1e-9);
    const QPolygonF surface = SurfaceTensionFigure::waterSurface();
    const qsizetype at = surface.indexOf(pull.p1());
    QVERIFY(at >= 0);
    // ... along the surface there, outwards and upwards.
    const QPointF next = surface.at(right ? at + 1 : at - 1);
    const qreal surfaceDirection = direction(next - pull.p1());
    QVERIFY2(std::abs(direction(vector(pull)) - surfaceDirection) < 0.02,
             qPrintable(QString::number(direction(vector(pull))) + QLatin1Char(' ')
                        + QString::number(surfaceDirection)));
    QVERIFY(vector(pull).y() < 0);
    QVERIFY(right ? vector(pull).x() > 0 : vector(pull).x() < 0);
}

void TestSurfaceTensionFigure::surfaceDipsUnderTheNeedle()
{
    const QPolygonF surface = SurfaceTensionFigure::waterSurface();
    const qreal level = SurfaceTensionFigure::farLevel();
    const QPointF centre = SurfaceTensionFigure::needleCentre();
    // Never above its level far away; lowest at the needle, falling all the way towards it.
    for (qsizetype i = 0; i < surface.size(); ++i) {
        QVERIFY(surface.at(i).y() > level);
        if (i > 0) {
            const bool towardsTheNeedle = surface.at(i).x() <= centre.x();
            const qreal drop = surface.at(i).y() - surface.at(i - 1).y();
            QVERIFY(towardsTheNeedle ? drop >= 0 : drop <= 0);
        }
    }
    // The needle lies in the dimple, below the level the surface has away from it.
    QVERIFY(centre.y() - SurfaceTensionFigure::needleRadius() > level);
}

QTEST_MAIN(TestSurfaceTensionFigure)
#include "tst_surfacetensionfigure.moc"
