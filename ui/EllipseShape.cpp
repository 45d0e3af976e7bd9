/*
 * Paints an ellipse that fills its widget, inverting the outline and fill colours as it draws. The
 * widget takes neither focus nor mouse events, so clicks pass through to what lies beneath.
 */
#include "ui/EllipseShape.h"

#include "ui/ColourCode.h"

#include <QPainter>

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
    // NotSource: the destination takes the inverse of the colour being drawn.
    painter.setCompositionMode(QPainter::RasterOp_NotSource);
    painter.setPen(QPen(ColourCode::toColor(outlineColour), 1));
    painter.setBrush(ColourCode::toColor(fillColour));
    // The half-pixel inset keeps the one-pixel outline, centred on its path, inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
