// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureMarks.h"
#include "StatesOfMatterFigure.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using State = StatesOfMatter::State;

qreal distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// For each particle, how far the nearest other one is.
QList<qreal> nearestNeighbours(const QList<QPointF> &particles)
{
    QList<qreal> nearest;
    for (const QPointF particle : particles) {
        qreal closest = 1e9;
        for (const QPointF other : particles) {
            if (other != particle)
                closest = std::min(closest, distance(particle, other));
        }
        nearest.append(closest);
    }
    return nearest;
}

} // namespace

// Page 2's drawing: a solid in order and in its own shape, a liquid close and out of order
// taking the bottom of its vessel, a gas far apart through all of its vessel.
class TestStatesOfMatterFigure : public QObject
{
    Q_OBJECT

private slots:
    void particlesStayInTheirVesselAndApart_data();
    void particlesStayInTheirVesselAndApart();
    void solidKeepsItsOwnShape();
    void liquidTakesTheBottomOfItsVessel();
    void gasFillsTheWholeVessel();
};

void TestStatesOfMatterFigure::particlesStayInTheirVesselAndApart_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<qreal>("closest"); // in diameters
    QTest::addColumn<qreal>("farthest");
    // Touching in the solid and the liquid, their outlines not overlapping; in the gas, several
    // diameters apart.
    const qreal inked
            = StatesOfMatterFigure::inkedRadius() / StatesOfMatterFigure::particleRadius();
    QTest::newRow("solid") << State::Solid << inked << 1.2;
    QTest::newRow("liquid") << State::Liquid << inked << 1.3;
    QTest::newRow("gas") << State::Gas << 3.0 << 1e9;
}

void TestStatesOfMatterFigure::particlesStayInTheirVesselAndApart()
{
    QFETCH(State, state);
    QFETCH(qreal, closest);
    QFETCH(qreal, farthest);
    const qreal r = StatesOfMatterFigure::particleRadius();
    const QRectF inside = StatesOfMatterFigure::vesselInside(state);
    const QList<QPointF> particles = StatesOfMatterFigure::particles(state);
    QVERIFY(particles.size() >= 9);
    for (const QPointF particle : particles)
        QVERIFY(inside.adjusted(r, r, -r, -r + 1e-9).contains(particle));
    for (const qreal nearest : nearestNeighbours(particles)) {
        QVERIFY2(nearest >= closest * 2 * r - 1e-9, qPrintable(QString::number(nearest)));
        QVERIFY2(nearest <= farthest * 2 * r, qPrintable(QString::number(nearest)));
    }
}

void TestStatesOfMatterFigure::solidKeepsItsOwnShape()
{
    const qreal r = StatesOfMatterFigure::particleRadius();
    const QRectF inside = StatesOfMatterFigure::vesselInside(State::Solid);
    const QList<QPointF> particles = StatesOfMatterFigure::particles(State::Solid);
    // In rows and columns...
    QList<qreal> columns;
    QList<qreal> rows;
    for (const QPointF particle : particles) {
        if (!columns.contains(particle.x()))
            columns.append(particle.x());
        if (!rows.contains(particle.y()))
            rows.append(particle.y());
    }
    QCOMPARE(qsizetype(columns.size() * rows.size()), particles.size());
    // ... standing on the bottom, clear of the walls.
    qreal lowest = 0;
    for (const QPointF particle : particles) {
        lowest = std::max(lowest, particle.y() + r);
        QVERIFY(particle.x() - r > inside.left() + 2 * r);
        QVERIFY(particle.x() + r < inside.right() - 2 * r);
    }
    QCOMPARE(lowest, inside.bottom());
}

void TestStatesOfMatterFigure::liquidTakesTheBottomOfItsVessel()
{
    const qreal r = StatesOfMatterFigure::particleRadius();
    const QRectF inside = StatesOfMatterFigure::vesselInside(State::Liquid);
    const QList<QPointF> particles = StatesOfMatterFigure::particles(State::Liquid);
    const qreal surface = StatesOfMatterFigure::liquidSurface();
    // Out of order: not all in a few rows.
    QList<qreal> heights;
    for (const QPointF particle : particles) {
        // Under the surface's line, with their outlines.
        QVERIFY(particle.y() - StatesOfMatterFigure::inkedRadius()
                >= surface + FigureMarks::surfaceWidth / 2);
        if (!heights.contains(particle.y()))
            heights.append(particle.y());
    }
    QVERIFY(heights.size() > particles.size() / 2);
    // From wall to wall along the bottom: no gap there that a particle would fit in.
    QList<QPair<qreal, qreal>> covered;
    for (const QPointF particle : particles) {
        if (particle.y() + r > inside.bottom() - r)
            covered.append({particle.x() - r, particle.x() + r});
    }
    std::sort(covered.begin(), covered.end());
    qreal reached = inside.left();
    for (const auto &[from, to] : covered) {
        QVERIFY2(from - reached < 2 * r, qPrintable(QString::number(from)));
        reached = std::max(reached, to);
    }
    QVERIFY(inside.right() - reached < 2 * r);
    // Below half the vessel: a liquid keeps its volume, it does not spread upwards.
    QVERIFY(surface > inside.center().y());
}

void TestStatesOfMatterFigure::gasFillsTheWholeVessel()
{
    const QRectF inside = StatesOfMatterFigure::vesselInside(State::Gas);
    const QList<QPointF> particles = StatesOfMatterFigure::particles(State::Gas);
    // Some in every third of its height, on either side.
    for (int third = 0; third < 3; ++third) {
        for (int side = 0; side < 2; ++side) {
            const QRectF part(inside.left() + side * inside.width() / 2,
                              inside.top() + third * inside.height() / 3, inside.width() / 2,
                              inside.height() / 3);
            QVERIFY2(std::any_of(particles.begin(), particles.end(),
                                 [&](QPointF p) { return part.contains(p); }),
                     qPrintable(QStringLiteral("third %1, side %2").arg(third).arg(side)));
        }
    }
}

QTEST_MAIN(TestStatesOfMatterFigure)
#include "tst_statesofmatterfigure.moc"
