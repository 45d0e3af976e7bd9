// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureMarks.h"

#include "FigureStyle.h"

#include <QPainter>

#include <utility>

namespace FigureMarks {

using namespace FigureStyle;

// Draws the small measuring and labelling marks that figures share, straight onto the painter they
// pass in. Nothing is kept between calls: positions, texts and sides all come as arguments, in the
// painter's current coordinates. Functions that change the pen or brush do so between save() and
// restore(), so the caller's settings survive, and texts are drawn after the restore with a colour
// and font of their own.
void drawHeightMark(QPainter &painter, qreal x, qreal fromY, qreal toY, const QString &name,
                    Qt::AlignmentFlag side)
{
    constexpr qreal tick = 3;
    painter.save();
    painter.setPen(QPen(softInk, hairline * 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, fromY), QPointF(x, toY));
    painter.drawLine(QPointF(x - tick, fromY), QPointF(x + tick, fromY));
    painter.drawLine(QPointF(x - tick, toY), QPointF(x + tick, toY));
    painter.restore();
    const bool onTheLeft = side == Qt::AlignLeft;
    // The text starts or ends 1 unit beyond the ticks: at x = 100 a name on the right begins at
    // 104 and one on the left ends at 96. The middle comes out the same whichever level is given
    // first.
    const QPointF anchor(onTheLeft ? x - tick - 1 : x + tick + 1, (fromY + toY) / 2);
    drawText(painter, anchor, (onTheLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, name,
             ink, font(labelSize, true));
}

void drawScaleBar(QPainter &painter, QPointF from, qreal length, const QString &value)
{
    const QPointF to = from + QPointF(length, 0);
    painter.save();
    painter.setPen(QPen(softInk, hairline * 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.drawLine(from - QPointF(0, 3), from + QPointF(0, 3));
    painter.drawLine(to - QPointF(0, 3), to + QPointF(0, 3));
    painter.restore();
    drawLabel(painter, QPointF(to.x() + 4, to.y()), Qt::AlignLeft | Qt::AlignVCenter, value,
              softInk, font(hintSize));
}

void drawLevelLine(QPainter &painter, qreal fromX, qreal toX, qreal y)
{
    painter.save();
    QPen pen(softInk, hairline, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, so they scale with hairline: four widths drawn, three left
    // open.
    pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.drawLine(QPointF(fromX, y), QPointF(toX, y));
    painter.restore();
}

void drawWalls(QPainter &painter, const QPainterPath &walls)
{
    painter.save();
    // Without this the caller's brush would fill the path, even an open one.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(glass, wallWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(walls);
    painter.restore();
}

void drawSurface(QPainter &painter, QPointF from, QPointF to, const QColor &colour)
{
    painter.save();
    // Flat caps stop the line at its two points, so it does not run on into the walls.
    painter.setPen(QPen(colour, surfaceWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.restore();
}

void drawKeyRow(QPainter &painter, qreal x, qreal right, qreal y, bool upAndDown,
                const QString &name, const QString &value)
{
    const QPointF marks(x, y);
    if (upAndDown) {
        drawKeyMark(painter, marks - QPointF(0, 3.5), Qt::Key_Up);
        drawKeyMark(painter, marks + QPointF(0, 3.5), Qt::Key_Down);
    } else {
        drawKeyMark(painter, marks - QPointF(3.5, 0), Qt::Key_Left);
        drawKeyMark(painter, marks + QPointF(3.5, 0), Qt::Key_Right);
    }
    // The name starts 8 units from the centre of the marks, in both layouts.
    drawText(painter, QPointF(x + 8, y), Qt::AlignLeft | Qt::AlignVCenter, name, ink,
             font(captionSize, true));
    if (!value.isEmpty()) {
        drawText(painter, QPointF(right, y), Qt::AlignRight | Qt::AlignVCenter, value, softInk,
                 font(labelSize));
    }
}

} // namespace FigureMarks
