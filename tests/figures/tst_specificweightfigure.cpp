// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpecificWeight.h"
#include "SpecificWeightFigure.h"

#include <QTest>

#include <cmath>

namespace {

using Place = SpecificWeight::Place;

qreal stretch(Place place)
{
    return SpecificWeightFigure::pointerLevel(place) - SpecificWeightFigure::zeroLevel();
}

qreal arrowLength(Place place)
{
    return SpecificWeightFigure::weightHead(place).y()
           - SpecificWeightFigure::weightTail(place).y();
}

} // namespace

// Page 4's drawing: one spring balance stretched by the same litre of water in proportion to
// its weight in each place, and the weights drawn to one scale from the water's centre.
class TestSpecificWeightFigure : public QObject
{
    Q_OBJECT

private slots:
    void balanceReadsTheWeight_data();
    void balanceReadsTheWeight();
    void weightsInProportionToGravity();
};

void TestSpecificWeightFigure::balanceReadsTheWeight_data()
{
    QTest::addColumn<Place>("place");
    QTest::newRow("Earth") << Place::Earth;
    QTest::newRow("Moon") << Place::Moon;
}

void TestSpecificWeightFigure::balanceReadsTheWeight()
{
    QFETCH(Place, place);
    // The pointer stands at the weight's mark of the scale, a newton per unitsPerNewton().
    QVERIFY(std::abs(stretch(place) / SpecificWeightFigure::unitsPerNewton()
                     - SpecificWeight::weight(place))
            < 1e-9);
    // The weight acts down from the centre of the water, which hangs under the balance.
    const QRectF water = SpecificWeightFigure::waterRect(place);
    QCOMPARE(SpecificWeightFigure::weightTail(place), water.center());
    QCOMPARE(SpecificWeightFigure::weightHead(place).x(), water.center().x());
    QVERIFY(arrowLength(place) > 0);
    QVERIFY(water.top() > SpecificWeightFigure::pointerLevel(place));
    QCOMPARE(water.width(), water.height()); // a litre: a cube of 10 cm seen from the side
}

void TestSpecificWeightFigure::weightsInProportionToGravity()
{
    const qreal gravities
            = SpecificWeight::gravity(Place::Earth) / SpecificWeight::gravity(Place::Moon);
    QVERIFY(std::abs(stretch(Place::Earth) / stretch(Place::Moon) - gravities) < 1e-9);
    QVERIFY(std::abs(arrowLength(Place::Earth) / arrowLength(Place::Moon) - gravities) < 1e-9);
    // The Earth's litre hangs lower by the spring's longer stretch.
    const qreal lower = SpecificWeightFigure::waterRect(Place::Earth).top()
                        - SpecificWeightFigure::waterRect(Place::Moon).top();
    QVERIFY(std::abs(lower - (stretch(Place::Earth) - stretch(Place::Moon))) < 1e-9);
}

QTEST_MAIN(TestSpecificWeightFigure)
#include "tst_specificweightfigure.moc"
