// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpecificWeightFigure.h"

#include "ArrowScale.h"
#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using namespace FigureStyle;
using Place = SpecificWeight::Place;

// The card's layout, in design units.
constexpr qreal columns[2] = {58, 162}; // the Earth's balance and the Moon's
constexpr qreal titleTop = 22;
constexpr qreal beam = 48; // what the balances hang from
constexpr qreal tubeTop = beam + 2;
constexpr qreal tubeBottom = 106;
constexpr qreal tubeWidth = 16;
constexpr qreal zero = 58; // the pointer with nothing hanging
constexpr qreal perNewton = 4; // the spring stretches this much per newton
constexpr qreal rodLength = 48; // from the pointer to the hook
constexpr qreal handleHeight = 9;
constexpr qreal side = 48; // a litre of water
constexpr qreal rim = 5; // of the container, over the water
constexpr qreal fullArrow = 40; // the larger weight's arrow
constexpr qreal captionTop = 244;

qreal columnOf(Place place)
{
    return columns[int(place)];
}

qreal hookLevel(Place place)
{
    return SpecificWeightFigure::pointerLevel(place) + rodLength;
}

ArrowScale weightScale()
{
    return arrowScale(SpecificWeight::weight(Place::Earth));
}

} // namespace

QString SpecificWeightFigure::subject() const
{
    return QStringLiteral("el peso de un litro de agua en la Tierra y en la Luna");
}

QString SpecificWeightFigure::description() const
{
    return inWords(SpecificWeight::description());
}

qreal SpecificWeightFigure::zeroLevel()
{
    return zero;
}

qreal SpecificWeightFigure::unitsPerNewton()
{
    return perNewton;
}

qreal SpecificWeightFigure::pointerLevel(Place place)
{
    return zero + perNewton * SpecificWeight::weight(place);
}

QRectF SpecificWeightFigure::waterRect(Place place)
{
    const qreal top = hookLevel(place) + handleHeight + rim;
    return QRectF(columnOf(place) - side / 2, top, side, side);
}

QPointF SpecificWeightFigure::weightTail(Place place)
{
    return waterRect(place).center();
}

QPointF SpecificWeightFigure::weightHead(Place place)
{
    return weightTail(place)
           + QPointF(0, fullArrow * weightScale().share(SpecificWeight::weight(place)));
}

void SpecificWeightFigure::paint(QPainter &painter) const
{
    for (const Place place : SpecificWeight::places) {
        paintBalance(painter, place);
        paintWater(painter, place);
        paintWeight(painter, place);
    }
    paintCaptions(painter);
}

// A spring balance hanging from a beam: a tube with a scale in newtons, the spring in it down
// to the pointer, and the rod with its hook below.
void SpecificWeightFigure::paintBalance(QPainter &painter, Place place) const
{
    const qreal x = columnOf(place);
    const qreal pointer = pointerLevel(place);
    const QRectF tube(x - tubeWidth / 2, tubeTop, tubeWidth, tubeBottom - tubeTop);
    painter.save();
    // The beam, hatched above.
    painter.setPen(QPen(ink, outlineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x - 26, beam), QPointF(x + 26, beam));
    painter.setPen(QPen(softInk, hairline, Qt::SolidLine, Qt::RoundCap));
    for (qreal h = x - 24; h <= x + 24; h += 6)
        painter.drawLine(QPointF(h, beam), QPointF(h + 4, beam - 4));
    // The rod and the hook.
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal hook = hookLevel(place);
    painter.drawLine(QPointF(x, pointer), QPointF(x, hook - 3));
    QPainterPath j;
    j.moveTo(x, hook - 3);
    j.arcTo(QRectF(x - 3, hook - 3, 6, 6), 90, 270);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(j);
    // The tube over the rod's top.
    painter.setPen(QPen(ink, outlineWidth));
    painter.setBrush(QColor(0xE4, 0xEC, 0xF3));
    painter.drawRoundedRect(tube, 3, 3);
    // The spring, from the top of the tube to the pointer.
    QPolygonF spring;
    constexpr int turns = 6;
    const qreal from = tubeTop + 2;
    for (int i = 0; i <= 2 * turns; ++i) {
        const qreal y = from + (pointer - from) * i / (2 * turns);
        const qreal across = (i == 0 || i == 2 * turns) ? 0 : (i % 2 ? -4.5 : 4.5);
        spring.append(QPointF(x + across, y));
    }
    painter.setPen(QPen(softInk, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(spring);
    // The scale beside it, every newton, numbered every five.
    painter.setPen(QPen(ink, hairline));
    for (int newtons = 0; newtons <= SpecificWeight::balanceRange; ++newtons) {
        const qreal y = zero + perNewton * newtons;
        const qreal tick = newtons % 5 == 0 ? 5 : 3;
        painter.drawLine(QPointF(tube.right(), y), QPointF(tube.right() + tick, y));
        if (newtons % 5 == 0) {
            const QString mark = newtons == SpecificWeight::balanceRange
                                         ? quantityText(newtons, 0, QStringLiteral("N"))
                                         : QString::number(newtons);
            drawText(painter, QPointF(tube.right() + 8, y), Qt::AlignLeft | Qt::AlignVCenter, mark,
                     softInk, font(hintSize));
        }
    }
    // The pointer: where the spring ends, the reading.
    painter.setPen(QPen(weightRed, 1.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(tube.left() + 1, pointer), QPointF(tube.right() + 4, pointer));
    painter.restore();
}

// The litre of water in a light container hanging from the hook by its handle.
void SpecificWeightFigure::paintWater(QPainter &painter, Place place) const
{
    const QRectF water = waterRect(place);
    const QRectF container = water.adjusted(0, -rim, 0, 0);
    const SubstanceLook look = lookOf(Liquid::Agua);
    const qreal hook = hookLevel(place);
    painter.save();
    painter.setPen(QPen(ink, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF{container.topLeft(), QPointF(water.center().x(), hook + 1),
                                   container.topRight()});
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    painter.drawRect(water);
    FigureMarks::drawSurface(painter, water.topLeft(), water.topRight(), look.edge);
    painter.setPen(QPen(glass, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{container.topLeft(), container.bottomLeft(),
                                   container.bottomRight(), container.topRight()});
    painter.restore();
    drawText(painter, water.topLeft() + QPointF(4, 3), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("1 L"), ink, font(hintSize, true));
}

void SpecificWeightFigure::paintWeight(QPainter &painter, Place place) const
{
    const QPointF head = weightHead(place);
    drawArrow(painter, weightTail(place), head, weightRed);
    const QString value = QStringLiteral("P = ") + SpecificWeight::weightText(place);
    const QRectF water = waterRect(place);
    // Beside the arrow's head when it reaches out of the water, under the water otherwise.
    if (head.y() > water.bottom() + 4)
        drawLabel(painter, QPointF(head.x() + 6, head.y() - 4), Qt::AlignLeft | Qt::AlignVCenter,
                  value, weightRed);
    else
        drawLabel(painter, QPointF(water.center().x(), water.bottom() + 9), Qt::AlignCenter, value,
                  weightRed);
}

void SpecificWeightFigure::paintCaptions(QPainter &painter) const
{
    const qreal width = Figure::cardSize.width();
    for (const Place place : SpecificWeight::places) {
        const qreal x = columnOf(place);
        drawText(painter, QPointF(x, titleTop), Qt::AlignCenter,
                 QStringLiteral("En la ") + SpecificWeight::name(place), ink,
                 font(captionSize, true));
        drawText(painter, QPointF(x, titleTop + 14), Qt::AlignCenter,
                 QStringLiteral("g = ") + SpecificWeight::gravityText(place), softInk,
                 font(labelSize));
        drawText(painter, QPointF(x, captionTop + 46), Qt::AlignCenter,
                 QStringLiteral("Pe = ") + SpecificWeight::specificWeightText(place), thrustBlue,
                 font(labelSize, true));
    }
    drawText(painter, QPointF(width / 2, captionTop), Qt::AlignCenter,
             QStringLiteral("V = ")
                     + quantityText(SpecificWeight::volume(), 3, QStringLiteral("m³"))
                     + QStringLiteral("; d = ") + densityText(SpecificWeight::density()),
             softInk, font(hintSize));
    drawText(painter, QPointF(width / 2, captionTop + 22), Qt::AlignCenter,
             QStringLiteral("Pe = P/V = d·g"), ink, font(captionSize, true));
}
