// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureStyle.h"

#include "DesignFont.h"
#include "Figure.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace FigureStyle {

namespace {

// Draws the lettering, force arrows and key marks of the figures, in the card's units. Both text
// functions go through placed(), which measures the text in its font and settles box and shrink
// factor together, and then drawPlaced(), which paints exactly that result; the box returned to
// the caller is therefore the one the text occupies. Nothing is kept between calls, and each
// function that paints saves and restores the painter, so pens, brushes and transforms don't leak
// into the caller's drawing.
constexpr qreal headLength = 9;
constexpr qreal headHalfWidth = 4.5;
constexpr qreal tailDot = 2.6;

} // namespace

QFont font(int pixelSize, bool bold)
{
    QFont font = DesignFont::sansSerif(9, bold).toFont();
    // Decides the size whatever toFont() returned: in pixels, so that lettering scales with the
    // card's units and not with the screen's dots per inch.
    font.setPixelSize(pixelSize);
    // Unhinted, the text keeps its proportions to the drawing at every scale of the card.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void drawArrow(QPainter &painter, QPointF tail, QPointF head, const QColor &colour, bool markTail)
{
    const QLineF line(tail, head);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (markTail)
        painter.drawEllipse(tail, tailDot, tailDot);
    // Guards the divisions by the length below. With tail and head at the same point only the dot
    // is drawn, if asked for.
    if (line.length() > 0) {
        const qreal length = std::min(headLength, line.length());
        const QPointF along = (head - tail) / line.length();
        const QPointF across(-along.y(), along.x());
        const QPointF base = head - along * length;
        // The head narrows in proportion to its length: an arrow 6 long gets a head 6 long and 3
        // to each side, instead of 9 and 4.5.
        const qreal halfWidth = headHalfWidth * length / headLength;
        // False when the head takes up the whole arrow, as its base then lies on the tail. An
        // arrow 20 long has its head from 11 to 20 and its shaft from 0 to 11.5.
        if (line.length() > length) {
            painter.setPen(QPen(colour, arrowWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(tail, base + along * 0.5); // under the head, no gap
            painter.setPen(Qt::NoPen);
        }
        painter.drawPolygon(QPolygonF{head, base + across * halfWidth, base - across * halfWidth});
    }
    painter.restore();
}

namespace {

// Left and top are what remains when no other flag is set. A 40 x 10 box anchored right and bottom
// at (100, 50) starts at (60, 40).
QRectF anchoredBox(QPointF anchor, Qt::Alignment alignment, QSizeF size)
{
    QPointF topLeft = anchor;
    if (alignment & Qt::AlignRight)
        topLeft.rx() -= size.width();
    else if (alignment & Qt::AlignHCenter)
        topLeft.rx() -= size.width() / 2;
    if (alignment & Qt::AlignBottom)
        topLeft.ry() -= size.height();
    else if (alignment & Qt::AlignVCenter)
        topLeft.ry() -= size.height() / 2;
    return QRectF(topLeft, size);
}

// Where a text goes on the card and at what fraction of its font's size: anchored as asked, and
// drawn smaller if it would cross the card's edge (less its margins) on the side it grows
// towards, so that it keeps its anchor and stays clear of what it labels. A text anchored too
// near an edge to keep its anchor at half its size is moved in from that edge.
struct Placement
{
    QRectF box;
    qreal shrink = 1;
};

// The width a text may take without moving its anchor. Centred text grows both ways, so the nearer
// edge counts twice: in a room from 6 to 214, an anchor at 40 leaves 2 * 34 = 68. The result is
// negative for an anchor outside the room, which placed() absorbs with its lower bound.
qreal widthFrom(QPointF anchor, Qt::Alignment alignment, const QRectF &room)
{
    if (alignment & Qt::AlignRight)
        return anchor.x() - room.left();
    if (alignment & Qt::AlignHCenter)
        return 2 * std::min(anchor.x() - room.left(), room.right() - anchor.x());
    return room.right() - anchor.x();
}

Placement placed(QPointF anchor, Qt::Alignment alignment, const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QSizeF natural(metrics.horizontalAdvance(text), metrics.height());
    const QRectF room = QRectF(QPointF(0, 0), Figure::cardSize)
                                .adjusted(textMargin, textMargin, -textMargin, -textMargin);
    // Half the natural width is the floor. A left-aligned text 100 wide at x = 180 has only 34 up
    // to 214, so it takes 50, and the clamp below moves its box from 180 to 164.
    const qreal width = std::max(widthFrom(anchor, alignment, room), natural.width() / 2);
    Placement placement;
    // The last term covers text more than twice as wide as the room, which would not fit even at
    // half its size.
    placement.shrink = std::min({1.0, width / natural.width(), room.width() / natural.width()});
    placement.box = anchoredBox(anchor, alignment, natural * placement.shrink);
    QRectF &box = placement.box;
    box.moveLeft(std::clamp(box.left(), room.left(), room.right() - box.width()));
    // Height plays no part in the shrinking. The inner max keeps the clamp's bounds in order when
    // the box is taller than the room; the box then starts at the top.
    box.moveTop(
            std::clamp(box.top(), room.top(), std::max(room.top(), room.bottom() - box.height())));
    return placement;
}

void drawPlaced(QPainter &painter, const Placement &placement, const QString &text,
                const QColor &colour, const QFont &font)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.translate(placement.box.topLeft());
    painter.scale(placement.shrink, placement.shrink);
    // Dividing by the shrink undoes the painter's scale, so the text is laid out in its natural
    // size, as it was measured, and lands on the box.
    painter.drawText(QRectF(QPointF(0, 0), placement.box.size() / placement.shrink),
                     Qt::AlignCenter, text);
    painter.restore();
}

} // namespace

QRectF drawText(QPainter &painter, QPointF anchor, Qt::Alignment alignment, const QString &text,
                const QColor &colour, const QFont &font)
{
    const Placement placement = placed(anchor, alignment, text, font);
    drawPlaced(painter, placement, text, colour, font);
    return placement.box;
}

QRectF drawLabel(QPainter &painter, QPointF anchor, Qt::Alignment alignment, const QString &text,
                 const QColor &colour, const QFont &font)
{
    const Placement placement = placed(anchor, alignment, text, font);
    painter.save();
    painter.setPen(Qt::NoPen);
    QColor patch = paper;
    patch.setAlphaF(0.82);
    painter.setBrush(patch);
    // The patch reaches 2 units past the text on either side; the returned box leaves that out.
    painter.drawRoundedRect(placement.box.adjusted(-2, 0, 2, 0), 2, 2);
    painter.restore();
    drawPlaced(painter, placement, text, colour, font);
    return placement.box;
}

void drawKeyMark(QPainter &painter, QPointF centre, int key, const QColor &colour)
{
    constexpr qreal half = 3;
    QPolygonF triangle;
    switch (key) {
    case Qt::Key_Up:
        triangle = {centre + QPointF(0, -half), centre + QPointF(half, half * 0.7),
                    centre + QPointF(-half, half * 0.7)};
        break;
    case Qt::Key_Down:
        triangle = {centre + QPointF(0, half), centre + QPointF(half, -half * 0.7),
                    centre + QPointF(-half, -half * 0.7)};
        break;
    case Qt::Key_Left:
        triangle = {centre + QPointF(-half, 0), centre + QPointF(half * 0.7, -half),
                    centre + QPointF(half * 0.7, half)};
        break;
    // Right, and also any key other than the three above.
    default:
        triangle = {centre + QPointF(half, 0), centre + QPointF(-half * 0.7, -half),
                    centre + QPointF(-half * 0.7, half)};
        break;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
    painter.restore();
}

} // namespace FigureStyle
