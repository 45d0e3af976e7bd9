// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatesOfMatterFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"
#include "VesselDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

using namespace FigureStyle;
using State = StatesOfMatter::State;

// The card's layout, in design units.
constexpr qreal vesselTop = 30;
constexpr qreal vesselBottom = 166;
constexpr qreal vesselWidth = 56;
constexpr qreal vesselGap = 10;
constexpr qreal firstVessel = 16;
constexpr qreal radius = 3.4; // of a particle
constexpr qreal outline = 0.7; // its line, half of it outside the radius
// The centres of two particles that lie against each other: their outlines a hair apart.
constexpr qreal touching = 2 * radius + outline + 0.3;
constexpr qreal nameTop = 184; // the names; under them, what keeps its shape and volume

// The solid: a block of rows and columns of touching particles, standing on the bottom.
constexpr int solidColumns = 5;
constexpr int solidRows = 7;
constexpr qreal solidSpacing = touching;

// The liquid: a first row along the bottom from wall to wall, then particles let fall one by
// one into the vessel, each where it comes to rest lowest of the places tried (against either
// wall and a few between), so that they lie touching and out of order, as a liquid does. The
// places follow a fixed sequence: the drawing is the same every time.
constexpr int liquidCount = 42;
constexpr int triesPerParticle = 12;

// The gas: particles spread over the whole vessel, far apart, each where it is (across and
// down the inside, 0 to 1) and the way it is moving.
struct GasParticle
{
    QPointF at;
    qreal heading; // degrees, anticlockwise from the right
};
constexpr std::array gas = {
        GasParticle{{0.18, 0.12}, 20},  GasParticle{{0.80, 0.10}, 150},
        GasParticle{{0.45, 0.30}, 250}, GasParticle{{0.86, 0.42}, 240},
        GasParticle{{0.15, 0.50}, 110}, GasParticle{{0.55, 0.62}, 200},
        GasParticle{{0.86, 0.79}, 200}, GasParticle{{0.20, 0.80}, 60},
        GasParticle{{0.55, 0.95}, 130},
};

// A small arrow of motion, a hairline with an open head.
void paintMotion(QPainter &painter, QPointF from, QPointF ahead)
{
    constexpr qreal length = 7;
    const QPointF to = from + ahead * length;
    const QPointF across(-ahead.y(), ahead.x());
    painter.save();
    painter.setPen(QPen(softInk, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    painter.drawPolyline(
            QPolygonF{to - ahead * 2.5 + across * 2, to, to - ahead * 2.5 - across * 2});
    painter.restore();
}

qreal vesselLeft(State state)
{
    return firstVessel + int(state) * (vesselWidth + vesselGap);
}

QList<QPointF> solidParticles()
{
    const QRectF inside = StatesOfMatterFigure::vesselInside(State::Solid);
    const qreal left = inside.center().x() - (solidColumns - 1) * solidSpacing / 2;
    QList<QPointF> particles;
    for (int row = 0; row < solidRows; ++row) {
        for (int column = 0; column < solidColumns; ++column) {
            particles.append(QPointF(left + column * solidSpacing,
                                     inside.bottom() - radius - row * solidSpacing));
        }
    }
    return particles;
}

// A fixed sequence of numbers from 0 to 1 (a linear congruential generator).
class Sequence
{
public:
    qreal next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return qreal((m_state >> 8) & 0xFFFF) / 0xFFFF;
    }

private:
    quint32 m_state = 2024;
};

// The lowest centre a particle let fall at x comes to rest at: on the bottom, or on the first
// particle it meets on its way down.
qreal restingHeight(const QList<QPointF> &lying, qreal x, qreal bottom)
{
    qreal rest = bottom - radius;
    for (const QPointF other : lying) {
        const qreal across = std::abs(other.x() - x);
        if (across < touching)
            rest = std::min(rest, other.y() - std::sqrt(touching * touching - across * across));
    }
    return rest;
}

QList<QPointF> liquidParticles()
{
    const QRectF inside = StatesOfMatterFigure::vesselInside(State::Liquid);
    const qreal left = inside.left() + touching / 2;
    const qreal right = inside.right() - touching / 2;
    Sequence sequence;
    // The first row on the bottom, from wall to wall, the room left over shared out unevenly
    // between the gaps (all of it less than a particle: none fits in).
    const int firstRow = int(inside.width() / touching);
    QList<qreal> shares;
    qreal total = 0;
    for (int i = 0; i <= firstRow; ++i) {
        shares.append(sequence.next());
        total += shares.last();
    }
    const qreal room = inside.width() - firstRow * touching;
    QList<QPointF> lying;
    qreal x = inside.left();
    for (int i = 0; i < firstRow; ++i) {
        x += room * shares.at(i) / total + touching / 2;
        lying.append(QPointF(x, inside.bottom() - radius));
        x += touching / 2;
    }
    while (lying.size() < liquidCount) {
        QPointF best(0, -1e9);
        // Against either wall, and at places between.
        for (int i = 0; i < triesPerParticle + 2; ++i) {
            const qreal x = i == 0   ? left
                            : i == 1 ? right
                                     : left + sequence.next() * (right - left);
            const qreal y = restingHeight(lying, x, inside.bottom());
            if (y > best.y())
                best = QPointF(x, y);
        }
        lying.append(best);
    }
    return lying;
}

QList<QPointF> gasParticles()
{
    const QRectF inside = StatesOfMatterFigure::vesselInside(State::Gas);
    QList<QPointF> particles;
    for (const GasParticle &particle : gas) {
        particles.append(
                inside.topLeft()
                + QPointF(particle.at.x() * inside.width(), particle.at.y() * inside.height()));
    }
    return particles;
}

} // namespace

QString StatesOfMatterFigure::subject() const
{
    return QStringLiteral("las partículas de un sólido, de un líquido y de un gas");
}

QString StatesOfMatterFigure::description() const
{
    return inWords(StatesOfMatter::description());
}

QRectF StatesOfMatterFigure::vesselInside(State state)
{
    return QRectF(vesselLeft(state), vesselTop, vesselWidth, vesselBottom - vesselTop);
}

QList<QPointF> StatesOfMatterFigure::particles(State state)
{
    switch (state) {
    case State::Solid:
        return solidParticles();
    case State::Liquid:
        return liquidParticles();
    case State::Gas:
        break;
    }
    return gasParticles();
}

qreal StatesOfMatterFigure::particleRadius()
{
    return radius;
}

qreal StatesOfMatterFigure::inkedRadius()
{
    return radius + outline / 2;
}

qreal StatesOfMatterFigure::liquidSurface()
{
    qreal top = vesselBottom;
    for (const QPointF particle : liquidParticles())
        top = std::min(top, particle.y() - radius);
    // Clear of the outline of the highest particle and of the surface's own line.
    return top - outline / 2 - FigureMarks::surfaceWidth / 2 - 0.3;
}

void StatesOfMatterFigure::paint(QPainter &painter) const
{
    for (const State state : StatesOfMatter::states) {
        paintVessel(painter, state);
        paintParticles(painter, state);
    }
    paintCaptions(painter);
}

void StatesOfMatterFigure::paintVessel(QPainter &painter, State state) const
{
    const QRectF inside = vesselInside(state);
    painter.save();
    painter.setPen(Qt::NoPen);
    if (state == State::Solid) {
        // The block's own shape, faintly, around its particles.
        const SubstanceLook ice = lookOf(Material::Hielo);
        QRectF block;
        for (const QPointF particle : solidParticles())
            block |= QRectF(particle - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        painter.setPen(QPen(ice.edge, hairline));
        painter.setBrush(ice.fill);
        painter.drawRoundedRect(block.adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
    } else if (state == State::Liquid) {
        const SubstanceLook water = lookOf(Liquid::Agua);
        const QRectF liquid(inside.left(), liquidSurface(), inside.width(),
                            inside.bottom() - liquidSurface());
        painter.setBrush(water.fill);
        painter.drawRect(liquid);
        FigureMarks::drawSurface(painter, liquid.topLeft(), liquid.topRight(), water.edge);
    }
    painter.restore();
    if (state == State::Gas)
        paintClosedVessel(painter, inside);
    else
        paintVesselWalls(painter, inside);
}

void StatesOfMatterFigure::paintParticles(QPainter &painter, State state) const
{
    const QColor fill(0x5C, 0x8D, 0xC4);
    const QList<QPointF> all = particles(state);
    painter.save();
    if (state == State::Gas) {
        // A short arrow ahead of each: the way it is moving.
        for (int i = 0; i < int(all.size()); ++i) {
            const qreal heading = gas.at(std::size_t(i)).heading * M_PI / 180;
            const QPointF ahead(std::cos(heading), -std::sin(heading));
            paintMotion(painter, all.at(i) + ahead * (radius + 1.5), ahead);
        }
    }
    painter.setPen(QPen(ink, outline));
    painter.setBrush(fill);
    for (const QPointF particle : all)
        painter.drawEllipse(particle, radius, radius);
    painter.restore();
}

void StatesOfMatterFigure::paintCaptions(QPainter &painter) const
{
    const qreal width = Figure::cardSize.width();
    // A rule across the card with its heading in the middle.
    const auto heading = [&painter, width](qreal y, const QString &text) {
        const QRectF box = drawText(painter, QPointF(width / 2, y), Qt::AlignCenter, text, softInk,
                                    font(hintSize, true));
        painter.save();
        painter.setPen(QPen(paperEdge, hairline));
        painter.drawLine(QPointF(firstVessel, y), QPointF(box.left() - 4, y));
        painter.drawLine(QPointF(box.right() + 4, y), QPointF(width - firstVessel, y));
        painter.restore();
    };
    heading(nameTop + 18, QStringLiteral("forma"));
    heading(nameTop + 46, QStringLiteral("volumen"));
    for (const State state : StatesOfMatter::states) {
        const qreal centre = vesselInside(state).center().x();
        drawText(painter, QPointF(centre, nameTop), Qt::AlignCenter, StatesOfMatter::name(state),
                 ink, font(captionSize, true));
        drawText(painter, QPointF(centre, nameTop + 32), Qt::AlignCenter,
                 StatesOfMatter::shapeLine(state), ink, font(labelSize));
        drawText(painter, QPointF(centre, nameTop + 60), Qt::AlignCenter,
                 StatesOfMatter::volumeLine(state), ink, font(labelSize));
    }
    // The fluids: the liquid and the gas.
    const qreal from = vesselInside(State::Liquid).left();
    const qreal to = vesselInside(State::Gas).right();
    const qreal middle = (from + to) / 2;
    const qreal y = nameTop + 74;
    QPainterPath brace;
    brace.moveTo(from, y);
    brace.quadTo(from, y + 5, from + 6, y + 5);
    brace.lineTo(middle - 6, y + 5);
    brace.quadTo(middle, y + 5, middle, y + 10);
    brace.quadTo(middle, y + 5, middle + 6, y + 5);
    brace.lineTo(to - 6, y + 5);
    brace.quadTo(to, y + 5, to, y);
    painter.save();
    painter.setPen(QPen(thrustBlue, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(brace);
    painter.restore();
    drawText(painter, QPointF(middle, y + 24), Qt::AlignCenter, QStringLiteral("Fluidos"),
             thrustBlue, font(captionSize, true));
}
