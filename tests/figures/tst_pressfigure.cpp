// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HydraulicPress.h"
#include "PistonPress.h"
#include "PressFigure.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

const QRectF card(QPointF(0, 0), Figure::cardSize);

bool finiteRect(const QRectF &rect)
{
    return std::isfinite(rect.left()) && std::isfinite(rect.top()) && std::isfinite(rect.width())
           && std::isfinite(rect.height());
}

void addCalculatorValues()
{
    QTest::addColumn<PressValues>("values");
    // Numbered as the calculator numbers them: F1, S1 of the piston pushed, F2, S2 of the other.
    QTest::newRow("the calculator's example") << PressValues{40, 2, 1000, 50};
    QTest::newRow("the smaller's box holding the larger area") << PressValues{1000, 50, 40, 2};
    QTest::newRow("equal areas") << PressValues{12, 4, 12, 4};
    QTest::newRow("a negative area") << PressValues{-40, -2, 1000, 50};
    QTest::newRow("negative forces") << PressValues{-40, 2, -1000, 50};
    QTest::newRow("huge forces") << PressValues{1e300, 2, 2.5e301, 50};
    QTest::newRow("areas far apart") << PressValues{1, 1e-200, 1e300, 1e100};
    QTest::newRow("tiny forces") << PressValues{1e-300, 3, 1.6e-299, 48};
}

} // namespace

// Page 11's drawing shows the press as the page and the physics say: bores drawn to the areas,
// the pushed piston going down further than the other rises, both forces to one scale, each
// acting on its piston in its sense; and whatever a user typed into the calculator stays on the
// card.
class TestPressFigure : public QObject
{
    Q_OBJECT

private slots:
    void boresAreDrawnToTheAreas_data();
    void boresAreDrawnToTheAreas();
    void pushedPistonGoesDownFurtherThanTheOtherRises_data();
    void pushedPistonGoesDownFurtherThanTheOtherRises();
    void forcesToOneScale_data();
    void forcesToOneScale();
    void eachForceActsOnItsPistonInItsSense_data();
    void eachForceActsOnItsPistonInItsSense();
    void calculatorValuesStayOnTheCard_data();
    void calculatorValuesStayOnTheCard();
    void keysMoveThePress_data();
    void keysMoveThePress();
    void dragPushesTheSmallerPiston_data();
    void dragPushesTheSmallerPiston();
    void changedOnlyWhenWhatItShowsChanges();
};

void TestPressFigure::boresAreDrawnToTheAreas_data()
{
    QTest::addColumn<double>("largeArea");
    QTest::addColumn<PressValues>("values"); // of a calculation, when its areas are given
    QTest::newRow("the student's 10 and 40 cm²") << 40.0 << PressValues{};
    QTest::newRow("the student's 10 and 100 cm²") << 100.0 << PressValues{};
    QTest::newRow("the calculator's 2 and 50") << 0.0 << PressValues{40, 2, 1000, 50};
    QTest::newRow("the calculator's smaller box larger") << 0.0 << PressValues{1000, 50, 40, 2};
}

void TestPressFigure::boresAreDrawnToTheAreas()
{
    QFETCH(double, largeArea);
    QFETCH(PressValues, values);
    PressFigure figure;
    if (largeArea > 0)
        figure.setLargeArea(largeArea);
    else
        figure.showCalculation(values);
    const PressValues &shown = figure.press().values();
    // Round pistons: the diameters go as the square roots of the areas.
    QCOMPARE(figure.boreWidth(2) / figure.boreWidth(1), std::sqrt(shown.s2 / shown.s1));
    QVERIFY(figure.pistonRect(1).width() < figure.boreWidth(1));
    QVERIFY(figure.pistonRect(2).width() < figure.boreWidth(2));
}

void TestPressFigure::pushedPistonGoesDownFurtherThanTheOtherRises_data()
{
    QTest::addColumn<double>("push");
    QTest::addColumn<double>("largeArea");
    QTest::newRow("20 N, 40 cm²") << 20.0 << 40.0;
    QTest::newRow("the least push, 40 cm²") << 5.0 << 40.0;
    QTest::newRow("the largest push, 20 cm²") << 50.0 << 20.0;
    QTest::newRow("the largest push, 100 cm²") << 50.0 << 100.0;
    QTest::newRow("no push") << 0.0 << 40.0;
}

void TestPressFigure::pushedPistonGoesDownFurtherThanTheOtherRises()
{
    QFETCH(double, push);
    QFETCH(double, largeArea);
    PressFigure figure;
    figure.setPush(push);
    figure.setLargeArea(largeArea);
    const qreal descent = figure.pistonRect(1).bottom() - PressFigure::restLevel();
    const qreal rise = PressFigure::restLevel() - figure.pistonRect(2).bottom();
    QVERIFY(descent >= 0 && rise >= 0);
    QVERIFY(push == 0 || descent > rise);
    // The stroke does not follow the push: any push shows the same one, none shows none.
    PressFigure leastPush;
    leastPush.setPush(PistonPress::pushStep);
    leastPush.setLargeArea(largeArea);
    QCOMPARE(figure.pistonRect(1), push > 0 ? leastPush.pistonRect(1) : figure.pistonRect(1));
    QCOMPARE(descent > 0, push > 0);
    // Drawn to the bores' scale, the volumes moved are equal: descent · S2 = rise · S1.
    const qreal bores = figure.boreWidth(2) / figure.boreWidth(1);
    QVERIFY(qAbs(descent - rise * bores * bores) < 1e-9);
    // Both pistons stay in their cylinders.
    for (const int piston : {1, 2})
        QVERIFY(card.contains(figure.pistonRect(piston)));
}

void TestPressFigure::forcesToOneScale_data()
{
    QTest::addColumn<double>("largeArea");
    QTest::addColumn<bool>("cut");
    QTest::newRow("4 times the push: to scale") << 40.0 << false;
    QTest::newRow("5 times") << 50.0 << false;
    QTest::newRow("10 times: the larger cut") << 100.0 << true;
}

void TestPressFigure::forcesToOneScale()
{
    QFETCH(double, largeArea);
    QFETCH(bool, cut);
    PressFigure figure;
    figure.setLargeArea(largeArea);
    const PressFigure::ForceArrow push = figure.forceArrow(1);
    const PressFigure::ForceArrow lift = figure.forceArrow(2);
    QVERIFY(!push.cut);
    QCOMPARE(lift.cut, cut);
    const double ratio = figure.press().forceRatio();
    if (cut) // drawn shorter than it is
        QVERIFY(lift.line.length() < push.line.length() * ratio);
    else
        QVERIFY(qAbs(lift.line.length() - push.line.length() * ratio) < 1e-9);
    // The smaller one is still an arrow, longer than its head.
    QVERIFY(push.line.length() >= 15);
}

void TestPressFigure::eachForceActsOnItsPistonInItsSense_data()
{
    QTest::addColumn<PressValues>("values");
    QTest::addColumn<bool>("pushDown");
    QTest::addColumn<bool>("liftUp");
    QTest::newRow("a push lifts the other") << PressValues{40, 2, 1000, 50} << true << true;
    QTest::newRow("a pull draws the other down")
            << PressValues{-40, 2, -1000, 50} << false << false;
    QTest::newRow("a negative area turns one force")
            << PressValues{-40, -2, 1000, 50} << false << true;
}

void TestPressFigure::eachForceActsOnItsPistonInItsSense()
{
    QFETCH(PressValues, values);
    QFETCH(bool, pushDown);
    QFETCH(bool, liftUp);
    PressFigure figure;
    figure.showCalculation(values);
    for (const int piston : {1, 2}) {
        const QLineF arrow = figure.forceArrow(piston).line;
        const QPointF top(figure.pistonRect(piston).center().x(), figure.pistonRect(piston).top());
        const bool down = arrow.p2().y() > arrow.p1().y();
        QCOMPARE(down, piston == 1 ? pushDown : !liftUp);
        // A push ends on the piston's top, a pull or a lift starts there: always above it.
        QCOMPARE(down ? arrow.p2() : arrow.p1(), top);
    }
}

void TestPressFigure::calculatorValuesStayOnTheCard_data()
{
    addCalculatorValues();
}

void TestPressFigure::calculatorValuesStayOnTheCard()
{
    QFETCH(PressValues, values);
    PressFigure figure;
    figure.showCalculation(values);
    for (const int piston : {1, 2}) {
        const QRectF plate = figure.pistonRect(piston);
        QVERIFY(finiteRect(plate));
        QVERIFY2(card.contains(plate), qPrintable(QString::number(piston)));
        QVERIFY(plate.width() >= 4);
        const QLineF arrow = figure.forceArrow(piston).line;
        QVERIFY(card.contains(arrow.p1()) && card.contains(arrow.p2()));
    }
    // It paints without a warning (Qt warns of a painter given NaN or infinite geometry).
    QImage image(Figure::cardSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    figure.paint(painter);
}

void TestPressFigure::keysMoveThePress_data()
{
    QTest::addColumn<QList<int>>("moves"); // +1/-1 main axis, +2/-2 second axis, +3/-3 ends
    QTest::addColumn<double>("push");
    QTest::addColumn<double>("largeArea");
    QTest::newRow("Up: 5 N more") << QList<int>{1} << 25.0 << 40.0;
    QTest::newRow("Down twice") << QList<int>{-1, -1} << 10.0 << 40.0;
    QTest::newRow("Right: a larger piston") << QList<int>{2} << 20.0 << 50.0;
    QTest::newRow("End: the largest push") << QList<int>{3} << 50.0 << 40.0;
    QTest::newRow("Home and Down: none") << QList<int>{-3, -1} << 0.0 << 40.0;
    QTest::newRow("Left past the smallest") << QList<int>{-2, -2, -2} << 20.0 << 20.0;
}

void TestPressFigure::keysMoveThePress()
{
    QFETCH(QList<int>, moves);
    QFETCH(double, push);
    QFETCH(double, largeArea);
    PressFigure figure;
    for (const int move : moves) {
        if (std::abs(move) == 3)
            figure.stepToEnd(move > 0);
        else
            figure.step(std::abs(move) == 1 ? Figure::Axis::Main : Figure::Axis::Second,
                        move > 0 ? 1 : -1);
    }
    QCOMPARE(figure.press().push(), push);
    QCOMPARE(figure.press().largeArea(), largeArea);
}

void TestPressFigure::dragPushesTheSmallerPiston_data()
{
    QTest::addColumn<bool>("fromCalculation");
    QTest::addColumn<qreal>("steps"); // of the drag per push step, down
    QTest::addColumn<double>("push");
    QTest::newRow("down two steps") << false << qreal(2) << 30.0;
    QTest::newRow("up a step") << false << qreal(-1) << 15.0;
    QTest::newRow("less than half a step") << false << qreal(0.4) << 20.0;
    QTest::newRow("far down: the largest") << false << qreal(40) << 50.0;
    QTest::newRow("from the calculator's values") << true << qreal(1) << 25.0;
}

void TestPressFigure::dragPushesTheSmallerPiston()
{
    QFETCH(bool, fromCalculation);
    QFETCH(qreal, steps);
    QFETCH(double, push);
    PressFigure figure;
    if (fromCalculation)
        figure.showCalculation(PressValues{40, 2, 1000, 50});
    const QPointF start = figure.pistonRect(1).center();
    QVERIFY(figure.isHandle(start));
    QVERIFY(!figure.isHandle(figure.pistonRect(2).center()));
    const qreal stepHeight = PressFigure::dragStep;
    figure.grab(start);
    figure.dragTo(start + QPointF(3, steps * stepHeight / 2));
    figure.dragTo(start + QPointF(3, steps * stepHeight));
    QCOMPARE(figure.press().push(), push);
    QVERIFY(!figure.press().fromCalculator());
}

void TestPressFigure::changedOnlyWhenWhatItShowsChanges()
{
    PressFigure figure;
    QSignalSpy changed(&figure, &Figure::changed);
    figure.stepToEnd(false);
    QCOMPARE(changed.count(), 1);
    figure.step(Figure::Axis::Main, -1); // no push already
    figure.setLargeArea(40); // already
    QCOMPARE(changed.count(), 1);
    figure.showCalculation(PressValues{40, 2, 1000, 50});
    figure.showCalculation(PressValues{40, 2, 1000, 50});
    QCOMPARE(changed.count(), 2);
    figure.step(Figure::Axis::Main, -1); // back to the student's press, with no push
    QCOMPARE(changed.count(), 3);
    QVERIFY(!figure.press().fromCalculator());
}

QTEST_MAIN(TestPressFigure)
#include "tst_pressfigure.moc"
