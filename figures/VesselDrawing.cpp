// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VesselDrawing.h"

#include "FigureMarks.h"
#include "FigureStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using namespace FigureStyle;

constexpr qreal corner = 4; // the rounding of the bottom corners
constexpr qreal lip = 3;

// From the top of the left wall round the bottom to the top of the right wall, the walls' lines
// drawn half a wall outside the inside.
QPainterPath wallsAround(const QRectF &inside)
{
    const qreal wall = wallWidth / 2;
    const QRectF line = inside.adjusted(-wall, -wall, wall, wall);
    QPainterPath walls;
    walls.moveTo(line.left(), line.top());
    walls.lineTo(line.left(), line.bottom() - corner);
    walls.quadTo(line.left(), line.bottom(), line.left() + corner, line.bottom());
    walls.lineTo(line.right() - corner, line.bottom());
    walls.quadTo(line.right(), line.bottom(), line.right(), line.bottom() - corner);
    walls.lineTo(line.right(), line.top());
    return walls;
}

void paintShine(QPainter &painter, const QRectF &inside)
{
    painter.setPen(QPen(glassShine, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(inside.left() + 3, inside.top() + 6),
                     QPointF(inside.left() + 3, inside.bottom() - 10));
}

} // namespace

void paintVesselWalls(QPainter &painter, const QRectF &inside)
{
    const qreal wall = wallWidth / 2;
    QPainterPath walls;
    walls.moveTo(inside.left() - wall - lip, inside.top() - wall);
    walls.connectPath(wallsAround(inside));
    walls.lineTo(inside.right() + wall + lip, inside.top() - wall);
    FigureMarks::drawWalls(painter, walls);
    painter.save();
    paintShine(painter, inside);
    painter.restore();
}

void paintClosedVessel(QPainter &painter, const QRectF &inside)
{
    QPainterPath walls = wallsAround(inside);
    walls.closeSubpath();
    const qreal wall = wallWidth / 2;
    // The lid: a little wider than the vessel, over its rim.
    const QRectF lid(inside.left() - wall - lip, inside.top() - wall - 4,
                     inside.width() + 2 * (wall + lip), 4);
    FigureMarks::drawWalls(painter, walls);
    painter.save();
    paintShine(painter, inside);
    painter.setPen(QPen(glass.darker(130), outlineWidth));
    painter.setBrush(glass);
    painter.drawRoundedRect(lid, 1.5, 1.5);
    painter.restore();
}
