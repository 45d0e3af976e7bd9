// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArchimedesFigure.h"
#include "Buoyancy.h"
#include "Densities.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// One row for each pair of material and liquid, shared by the two tests that must hold for cubes
// that float and cubes that sink.
void addEveryBodyInEveryLiquid()
{
    QTest::addColumn<Material>("material");
    QTest::addColumn<Liquid>("liquid");
    for (Material material : allMaterials) {
        for (Liquid liquid : allLiquids) {
            // Held in a variable so that the characters constData() points to last until newRow()
            // has copied them.
            const QByteArray tag
                    = substance(material).name.toUtf8() + " en " + substance(liquid).name.toUtf8();
            QTest::newRow(tag.constData()) << material << liquid;
        }
    }
}

} // namespace

// Page 9's drawing shows what the physics says: the share of the cube under the surface, the
// weight from the cube's centre and the buoyancy from the centre of the liquid it displaces.
class TestArchimedesFigure : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot ending in _data first, then the test of the same name once for each of
    // its rows.
    void cubeStandsAsItFloatsOrSinks_data();
    void cubeStandsAsItFloatsOrSinks();
    void forcesActWhereTheyAct_data();
    void forcesActWhereTheyAct();
    void dragPicksTheMaterialAndTheLiquid_data();
    void dragPicksTheMaterialAndTheLiquid();
    void changedOnlyWhenTheStateChanges();
};

void TestArchimedesFigure::cubeStandsAsItFloatsOrSinks_data()
{
    addEveryBodyInEveryLiquid();
}

void TestArchimedesFigure::cubeStandsAsItFloatsOrSinks()
{
    QFETCH(Material, material);
    QFETCH(Liquid, liquid);
    ArchimedesFigure figure;
    figure.setMaterial(material);
    figure.setLiquid(liquid);
    const QRectF body = figure.bodyRect();
    const qreal surface = ArchimedesFigure::surfaceLevel();
    const Immersion &immersion = figure.experiment().immersion();
    QCOMPARE(body.width(), body.height()); // a cube seen from the side
    if (immersion.outcome == Immersion::Outcome::Floats) {
        QVERIFY(body.top() < surface && body.bottom() > surface);
        // y grows downwards, so the part under the surface runs from the surface to the bottom
        // edge. A cube from 170 to 270 with the surface at 200 has 70 of its 100 under, a share of
        // 0.7. The tolerance takes up the rounding of the coordinates.
        QVERIFY(qAbs((body.bottom() - surface) / body.height() - immersion.submergedShare) < 1e-9);
    } else {
        // For an outcome other than floating, the whole cube must be under the surface, its top
        // edge included.
        QVERIFY(body.top() > surface);
    }
}

void TestArchimedesFigure::forcesActWhereTheyAct_data()
{
    addEveryBodyInEveryLiquid();
}

void TestArchimedesFigure::forcesActWhereTheyAct()
{
    QFETCH(Material, material);
    QFETCH(Liquid, liquid);
    ArchimedesFigure figure;
    figure.setMaterial(material);
    figure.setLiquid(liquid);
    const QRectF body = figure.bodyRect();
    // The larger y is the lower edge: the surface for a floating cube, the cube's own top for a
    // sunk one. With the surface at 200, a cube from 170 to 270 has its buoyancy start at 235,
    // while one from 230 to 330 has it at 280, its centre, where the weight starts too.
    const qreal underTop = std::max(body.top(), ArchimedesFigure::surfaceLevel());
    QCOMPARE(figure.weightTail(), body.center());
    QCOMPARE(figure.buoyancyTail(), QPointF(body.center().x(), (underTop + body.bottom()) / 2));
    // Drawn from there on the cube's vertical axis, the weight down and the buoyancy up: two
    // forces side by side would make a couple that turns the cube.
    const QLineF weight = figure.weightArrow();
    const QLineF buoyancy = figure.buoyancyArrow();
    QCOMPARE(weight.p1(), figure.weightTail());
    QCOMPARE(buoyancy.p1(), figure.buoyancyTail());
    for (const QLineF &arrow : {weight, buoyancy}) {
        QCOMPARE(arrow.p1().x(), body.center().x());
        QCOMPARE(arrow.p2().x(), body.center().x());
    }
    // Only the directions are checked, not the lengths, but an arrow of no length fails as well.
    QVERIFY(weight.p2().y() > weight.p1().y());
    QVERIFY(buoyancy.p2().y() < buoyancy.p1().y());
}

void TestArchimedesFigure::dragPicksTheMaterialAndTheLiquid_data()
{
    QTest::addColumn<QPointF>("moved");
    QTest::addColumn<Material>("material");
    QTest::addColumn<Liquid>("liquid");
    // From pine in water.
    QTest::newRow("down a step: denser") << QPointF(0, 24) << Material::Hielo << Liquid::Agua;
    QTest::newRow("up a step: lighter") << QPointF(0, -24) << Material::Corcho << Liquid::Agua;
    // A step of material is 24 units, so 11 falls short of the 12 that make half a step and pine
    // stays.
    QTest::newRow("less than half a step") << QPointF(0, 11) << Material::Madera << Liquid::Agua;
    // About 21 steps, far more than there are materials: the choice must stop at the last one.
    QTest::newRow("far down: the densest") << QPointF(0, 500) << Material::Hierro << Liquid::Agua;
    QTest::newRow("right a step: a denser liquid")
            << QPointF(32, 0) << Material::Madera << Liquid::AguaDeMar;
    // Both axes in one drag: 48 down is two steps, past ice to aluminium, and 32 to the left is
    // one step to the lighter liquid.
    QTest::newRow("down and left") << QPointF(-32, 48) << Material::Aluminio << Liquid::Aceite;
}

void TestArchimedesFigure::dragPicksTheMaterialAndTheLiquid()
{
    QFETCH(QPointF, moved);
    QFETCH(Material, material);
    QFETCH(Liquid, liquid);
    ArchimedesFigure figure;
    // The rows count from the state of a new figure, so nothing is set before the drag.
    const QPointF start = figure.bodyRect().center();
    QVERIFY(figure.isHandle(start));
    QVERIFY(!figure.isHandle(start + QPointF(0, 100)));
    figure.grab(start);
    // Through points between, as the mouse goes.
    figure.dragTo(start + moved / 2);
    // The state must follow from the whole way since grab(), whatever the halfway point picked.
    figure.dragTo(start + moved);
    QCOMPARE(figure.experiment().material(), material);
    QCOMPARE(figure.experiment().liquid(), liquid);
}

void TestArchimedesFigure::changedOnlyWhenTheStateChanges()
{
    ArchimedesFigure figure;
    // Connected once the figure is built, so the count starts at 0 with pine in water.
    QSignalSpy changed(&figure, &Figure::changed);
    figure.stepToEnd(false);
    QCOMPARE(changed.count(), 1); // to cork
    figure.step(Figure::Axis::Main, -1); // already the lightest
    figure.setLiquid(Liquid::Agua); // already water
    QCOMPARE(changed.count(), 1);
    figure.step(Figure::Axis::Second, +5);
    QCOMPARE(figure.experiment().liquid(), Liquid::Mercurio);
    // The jump passes over sea water on its way to mercury, yet it must give one signal, not one
    // for each step.
    QCOMPARE(changed.count(), 2);
}

QTEST_MAIN(TestArchimedesFigure)
#include "tst_archimedesfigure.moc"
