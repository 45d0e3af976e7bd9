// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiquidAtRestFigure.h"

#include "Buoyancy.h"
#include "FigureMarks.h"
#include "FigureStyle.h"
#include "LiquidAtRest.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"
#include "VesselDrawing.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

using namespace FigureStyle;

// The card's layout, in design units.
constexpr qreal scale = 650; // units per metre: the 10 cm base is 65 units
constexpr qreal table = 176; // the top of the table both vessels stand on
constexpr qreal uprightLeft = 16;
constexpr qreal tiltedPivot = 136; // where the tilted vessel's bottom corner meets the table
constexpr qreal blockWidth = 24;
constexpr qreal blockContact = 0.75; // of the bottom from the corner on the table
constexpr qreal gravityArrow = 44;
constexpr qreal captionTop = 186;

constexpr qreal baseWidth = LiquidAtRest::baseSide * scale;
constexpr qreal innerHeight = LiquidAtRest::height * scale;
// The walls are drawn half their width outside the inside: their outer edge is a wall out.
constexpr qreal wall = wallWidth;

// The tilted vessel's frame: its inside with the bottom's left corner at the origin, x along the
// bottom and y up its axis, turned by the tilt about the corner on the table.
// The outside of the walls touches the table.
QTransform tiltedFrame()
{
    QTransform frame;
    frame.translate(tiltedPivot, table);
    frame.rotate(-LiquidAtRest::tiltDegrees);
    frame.translate(wall, -wall);
    return frame;
}

QTransform uprightFrame()
{
    return QTransform::fromTranslate(uprightLeft, table - wall);
}

// The inside of a vessel in its own frame: open at the top (y < 0 is up).
QRectF insideInFrame()
{
    return QRectF(0, -innerHeight, baseWidth, innerHeight);
}

// Where the upright depth reaches up the vessel's axis.
QPointF surfaceOnAxis(const QTransform &frame)
{
    return frame.map(QPointF(baseWidth / 2, -LiquidAtRest::uprightDepth() * scale));
}

QPolygonF below(const QPolygonF &inside, qreal level)
{
    const QRectF bounds = inside.boundingRect();
    const QRectF under(bounds.left() - 1, level, bounds.width() + 2, bounds.bottom() - level + 1);
    return inside.intersected(QPolygonF(under));
}

} // namespace

QString LiquidAtRestFigure::subject() const
{
    return QStringLiteral("agua en reposo en un vaso derecho y en otro inclinado");
}

QString LiquidAtRestFigure::description() const
{
    return inWords(LiquidAtRest::description());
}

qreal LiquidAtRestFigure::unitsPerMetre()
{
    return scale;
}

QPolygonF LiquidAtRestFigure::uprightInside()
{
    return uprightFrame().map(QPolygonF(insideInFrame()));
}

QPolygonF LiquidAtRestFigure::tiltedInside()
{
    return tiltedFrame().map(QPolygonF(insideInFrame()));
}

qreal LiquidAtRestFigure::uprightSurface()
{
    return surfaceOnAxis(uprightFrame()).y();
}

qreal LiquidAtRestFigure::tiltedSurface()
{
    return surfaceOnAxis(tiltedFrame()).y();
}

QPolygonF LiquidAtRestFigure::uprightWater()
{
    return below(uprightInside(), uprightSurface());
}

QPolygonF LiquidAtRestFigure::tiltedWater()
{
    return below(tiltedInside(), tiltedSurface());
}

void LiquidAtRestFigure::paint(QPainter &painter) const
{
    paintSupports(painter);
    paintVessel(painter, uprightFrame(), uprightWater());
    paintVessel(painter, tiltedFrame(), tiltedWater());
    paintGravity(painter, surfaceOnAxis(uprightFrame()));
    paintGravity(painter, surfaceOnAxis(tiltedFrame()));
    paintCaptions(painter);
}

// The table, and the block the tilted vessel leans on, touching the outside of its bottom.
void LiquidAtRestFigure::paintSupports(QPainter &painter) const
{
    const QPointF contact = tiltedFrame().map(QPointF(baseWidth * blockContact, wall));
    const QRectF block(contact.x(), contact.y(), blockWidth, table - contact.y());
    const SubstanceLook wood = lookOf(Material::Madera);
    painter.save();
    painter.setPen(QPen(wood.edge, outlineWidth));
    painter.setBrush(wood.fill);
    painter.drawRect(block);
    painter.setPen(QPen(ink, outlineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, table), QPointF(Figure::cardSize.width() - 10, table));
    painter.restore();
}

void LiquidAtRestFigure::paintVessel(QPainter &painter, const QTransform &frame,
                                     const QPolygonF &water) const
{
    const SubstanceLook look = lookOf(Liquid::Agua);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    painter.drawPolygon(water);
    // The free surface, from wall to wall.
    const qreal level = water.boundingRect().top();
    qreal left = water.boundingRect().right();
    qreal right = water.boundingRect().left();
    for (const QPointF corner : water) {
        if (qAbs(corner.y() - level) < 1e-6) {
            left = std::min(left, corner.x());
            right = std::max(right, corner.x());
        }
    }
    FigureMarks::drawSurface(painter, QPointF(left, level), QPointF(right, level), look.edge);
    painter.setTransform(frame, true);
    paintVesselWalls(painter, insideInFrame());
    painter.restore();
}

// Gravity acts straight down onto the surface, at right angles to it.
void LiquidAtRestFigure::paintGravity(QPainter &painter, QPointF onSurface) const
{
    const QPointF foot = onSurface - QPointF(0, 1);
    drawArrow(painter, foot - QPointF(0, gravityArrow), foot, ink);
    constexpr qreal mark = 5;
    painter.save();
    painter.setPen(QPen(ink, hairline));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF{onSurface + QPointF(mark, 0), onSurface + QPointF(mark, -mark),
                                   onSurface + QPointF(0, -mark)});
    painter.restore();
    drawText(painter, foot - QPointF(5, gravityArrow / 2), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("g"), ink, font(labelSize, true));
}

void LiquidAtRestFigure::paintCaptions(QPainter &painter) const
{
    const qreal width = Figure::cardSize.width();
    drawText(painter, QPointF(uprightLeft + baseWidth / 2, captionTop),
             Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Derecho"), softInk, font(labelSize));
    drawText(painter, QPointF(162, captionTop), Qt::AlignHCenter | Qt::AlignTop,
             QStringLiteral("Inclinado ") + decimalText(LiquidAtRest::tiltDegrees, 0)
                     + QStringLiteral("°"),
             softInk, font(labelSize));
    const auto row = [&painter, width](qreal y, const QString &name, const QString &value) {
        drawText(painter, QPointF(16, y), Qt::AlignLeft | Qt::AlignVCenter, name, ink,
                 font(captionSize, true));
        drawText(painter, QPointF(width - 16, y), Qt::AlignRight | Qt::AlignVCenter, value, softInk,
                 font(labelSize));
    };
    row(224, QStringLiteral("Agua"), QStringLiteral("1 L en cada vaso"));
    row(246, QStringLiteral("g"),
        quantityText(gravity, 1, QStringLiteral("m/s²")) + QStringLiteral(", vertical"));
    drawText(painter, QPointF(width / 2, 278), Qt::AlignCenter,
             QStringLiteral("La superficie libre es horizontal"), thrustBlue,
             font(captionSize, true));
}
