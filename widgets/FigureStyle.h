// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The look every figure shares with the book's picture: its paper, its blues and reds, its thin
// outlines and the book's lettering (Liberation Sans). Sizes are in the card's design units
// (Figure::cardSize, 220 x 320), which the view scales as a whole.
namespace FigureStyle {

// The card: the paper of the book's pages and their edge.
inline constexpr QColor paper{0xFB, 0xF8, 0xEF};
inline constexpr QColor paperEdge{0xC9, 0xBA, 0x94};
// Lines and lettering: the dark blue of the book's boards; secondary text a greyer blue.
inline constexpr QColor ink{0x0E, 0x2B, 0x48};
inline constexpr QColor softInk{0x56, 0x69, 0x8C};
// Glass walls of vessels, with a light reflection along them.
inline constexpr QColor glass{0x2F, 0x6E, 0xA3};
inline constexpr QColor glassShine{0xFF, 0xFF, 0xFF, 0xB0};
// Forces: weights in the red of the headbands, buoyancy and pressure in the voice's blue.
inline constexpr QColor weightRed{0xA8, 0x32, 0x3A};
inline constexpr QColor thrustBlue{0x24, 0x5E, 0xA8};

inline constexpr qreal outlineWidth = 1.2; // bodies, pistons, labels' frames
inline constexpr qreal wallWidth = 2.0; // vessels
inline constexpr qreal arrowWidth = 2.4; // shafts of force arrows
inline constexpr qreal hairline = 0.8; // surfaces, scale marks

// Lettering keeps this far inside the card's edge, clear of the focus frame drawn over its rim.
inline constexpr qreal textMargin = 6;

inline constexpr int labelSize = 12; // px at design scale: values beside arrows and parts
inline constexpr int captionSize = 13; // the names of what is shown
inline constexpr int hintSize = 12; // key hints, units of a scale

QFont font(int pixelSize, bool bold = false);

// A force: a shaft from its point of application (tail, marked by a dot) to a filled head.
// An arrow shorter than its head is drawn as a head of its own length. A push on a surface, as
// of a pressure, is drawn with its head on the surface and no dot (markTail false).
void drawArrow(QPainter &painter, QPointF tail, QPointF head, const QColor &colour,
               bool markTail = true);

// Text whose box is placed by an anchor: the point of the box given by the alignment (left,
// right or centre; top, bottom or middle), in the card's units. The text never leaves the card
// (less textMargin): one that would cross its edge is drawn smaller, keeping its anchor, and
// moved in only if it would have to be less than half its size. Returns the box.
QRectF drawText(QPainter &painter, QPointF anchor, Qt::Alignment alignment, const QString &text,
                const QColor &colour = ink, const QFont &font = FigureStyle::font(labelSize));

// Text on a translucent patch of paper, so that it reads over liquids and lines (drawText()).
QRectF drawLabel(QPainter &painter, QPointF anchor, Qt::Alignment alignment, const QString &text,
                 const QColor &colour = ink, const QFont &font = FigureStyle::font(labelSize));

// A small filled triangle pointing up, down, left or right (Qt::Key_Up … Qt::Key_Right), as
// the key hints beside a quantity that the arrows move.
void drawKeyMark(QPainter &painter, QPointF centre, int key, const QColor &colour = softInk);

} // namespace FigureStyle
