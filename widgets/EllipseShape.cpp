// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EllipseShape.h"

#include "ColourCode.h"

#include <QPainter>
#include <QPainterPath>

EllipseShape::EllipseShape(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void EllipseShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // NOT colour, whatever lies beneath. The outline ring and the inside are filled apart, so
    // each pixel is drawn once, in the colour of its part.
    painter.setCompositionMode(QPainter::RasterOp_NotSource);
    const qreal penWidth = 1;
    QPainterPath inside;
    inside.addEllipse(QRectF(rect()).adjusted(penWidth, penWidth, -penWidth, -penWidth));
    QPainterPath outline;
    outline.addEllipse(QRectF(rect()));
    outline.addPath(inside); // odd-even fill: the ring between the two
    painter.fillPath(outline, ColourCode::toColor(outlineColour));
    painter.fillPath(inside, ColourCode::toColor(fillColour));
}
