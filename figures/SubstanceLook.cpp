// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SubstanceLook.h"

#include "FigureStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

// Turns a material or a liquid into colours, and paints a labelled block of a material in them.
// Both forms of lookOf() index a table by the enum's numeric value, so the rows must stand in the
// order of the enumerators. The tables are static, built on the first call and copied out a row at
// a time. A body is painted in layers: paintMaterialBody() fills and outlines it and lights two
// sides, paintGrain() adds the material's marks in a scaled square, and the label goes on last.
SubstanceLook lookOf(Material material)
{
    static const std::array<SubstanceLook, materialCount> looks = {
            SubstanceLook{QColor(0xC9, 0xA0, 0x6E), QColor(0x8A, 0x62, 0x37), FigureStyle::ink},
            SubstanceLook{QColor(0xE6, 0xC4, 0x8E), QColor(0xA2, 0x78, 0x44), FigureStyle::ink},
            SubstanceLook{QColor(0xEE, 0xF7, 0xFC), QColor(0x8F, 0xB8, 0xD4), FigureStyle::ink},
            SubstanceLook{QColor(0xD3, 0xD8, 0xDE), QColor(0x7F, 0x88, 0x93), FigureStyle::ink},
            SubstanceLook{QColor(0x5F, 0x65, 0x6D), QColor(0x2C, 0x30, 0x36),
                          QColor(0xFF, 0xFF, 0xFF)},
    };
    return looks.at(std::size_t(material));
}

SubstanceLook lookOf(Liquid liquid)
{
    // Rows follow the numeric values of Liquid. A row left out would still compile, as std::array
    // fills the rest with default looks, whose colours are invalid.
    static const std::array<SubstanceLook, liquidCount> looks = {
            SubstanceLook{QColor(0xF3, 0xDC, 0x8E), QColor(0xB8, 0x90, 0x1E), FigureStyle::ink},
            SubstanceLook{QColor(0xCF, 0xE2, 0xF1), FigureStyle::glass, FigureStyle::ink},
            SubstanceLook{QColor(0xBF, 0xE0, 0xDC), QColor(0x1F, 0x7A, 0x80), FigureStyle::ink},
            SubstanceLook{QColor(0xC7, 0xCC, 0xD2), QColor(0x6D, 0x74, 0x7C), FigureStyle::ink},
    };
    return looks.at(std::size_t(liquid));
}

namespace {

// The marks of each material, drawn for a body of this edge and scaled to the body's.
constexpr qreal markedSide = 48;

void paintGrain(QPainter &painter, const QRectF &body, Material material, const SubstanceLook &look)
{
    painter.save();
    // Set before the translation and the scale, while the painter still uses the body's
    // coordinates. One unit is kept off each side so that the marks stay clear of the outline.
    painter.setClipRect(body.adjusted(1, 1, -1, -1));
    painter.translate(body.topLeft());
    // The axes scale apart: a body of 96 by 24 draws a pore of radii 1.1 and 0.9 as 2.2 by 0.45.
    painter.scale(body.width() / markedSide, body.height() / markedSide);
    const QRectF square(0, 0, markedSide, markedSide);
    switch (material) {
    case Material::Corcho: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.edge);
        // None at the top left, where the body's label is written.
        constexpr QPointF pores[] = {{7, 25},  {28, 6}, {36, 15}, {41, 27}, {15, 31},
                                     {26, 23}, {8, 41}, {22, 38}, {36, 40}, {30, 33}};
        for (const QPointF pore : pores)
            painter.drawEllipse(pore, 1.1, 0.9);
        break;
    }
    case Material::Madera:
        painter.setPen(QPen(look.edge.lighter(130), 0.9));
        painter.setBrush(Qt::NoBrush);
        for (const qreal y : {14.0, 25.0, 36.0}) {
            QPainterPath grain;
            grain.moveTo(0, y);
            // The control points bend the line up and then down, and it ends one unit higher than
            // it starts.
            grain.cubicTo(16, y - 4, 30, y + 4, markedSide, y - 1);
            painter.drawPath(grain);
        }
        break;
    case Material::Hielo:
    case Material::Aluminio:
    case Material::Hierro: {
        QLinearGradient sheen(square.topLeft(), square.bottomRight());
        sheen.setColorAt(0, QColor(255, 255, 255, 90));
        sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
        sheen.setColorAt(1, QColor(0, 0, 0, 30));
        painter.fillRect(square, sheen);
        break;
    }
    }
    painter.restore();
}

} // namespace

void paintMaterialBody(QPainter &painter, const QRectF &body, Material material,
                       const QString &label)
{
    using namespace FigureStyle;
    const SubstanceLook look = lookOf(material);
    painter.save();
    painter.setPen(QPen(look.edge, outlineWidth));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(body, 1.5, 1.5);
    // A lighter edge along the top and the left, as light from above shows a cube's faces.
    const QColor shine = look.fill.lighter(125);
    painter.setPen(QPen(shine, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(body.topLeft() + QPointF(2, 2), body.topRight() + QPointF(-2, 2));
    painter.drawLine(body.topLeft() + QPointF(2, 2), body.bottomLeft() + QPointF(2, -2));
    paintGrain(painter, body, material, look);
    // Written after the grain, so no mark covers the text.
    drawText(painter, body.topLeft() + QPointF(4, 3), Qt::AlignLeft | Qt::AlignTop, label,
             look.text, font(hintSize, true));
    painter.restore();
}
