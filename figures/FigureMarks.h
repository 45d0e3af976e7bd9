// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

// Marks that several page figures share, in FigureStyle's look: the heights and depths they
// measure, the levels they compare, the glass walls of their vessels and the rows of quantities
// that the keys move.
namespace FigureMarks {

// A height measured upright, as a technical drawing marks it: a hairline from one level to the
// other with a tick at each end and its name (h, h1) beside its middle, on the left or the right.
void drawHeightMark(QPainter &painter, qreal x, qreal fromY, qreal toY, const QString &name,
                    Qt::AlignmentFlag side);

// The scale of a figure's arrows: a hairline of a length with a tick at each end, from a point
// to the right, and what that length stands for after it, on a patch of paper.
void drawScaleBar(QPainter &painter, QPointF from, qreal length, const QString &value);

// A dashed hairline across a drawing at one level, to show that what it crosses stands at it.
void drawLevelLine(QPainter &painter, qreal fromX, qreal toX, qreal y);

// A vessel's glass walls along a path (round caps and joins), and a liquid's free surface, a line
// surfaceWidth wide.
inline constexpr qreal surfaceWidth = 1.4;
void drawWalls(QPainter &painter, const QPainterPath &walls);
void drawSurface(QPainter &painter, QPointF from, QPointF to, const QColor &colour);

// A row of a quantity the arrow keys move: their marks (Up/Down or Left/Right) at x, the name in
// bold after them and the value in soft ink right-aligned at right.
void drawKeyRow(QPainter &painter, qreal x, qreal right, qreal y, bool upAndDown,
                const QString &name, const QString &value);

} // namespace FigureMarks
