// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DensityFigure.h"

#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

using namespace FigureStyle;

// The card's layout, in design units.
constexpr qreal columns[2] = {60, 160}; // the centres of the two cubes and their scales
// Draws two equal cubes on scales and lets the keys swap the second one's material. step() and
// stepToEnd() turn a key press into a choice from EqualVolumes::secondChoices and pass it to
// setSecond(), which updates m_cubes and emits changed(). paint() keeps nothing between calls: it
// takes the fixed first material and the current second one and looks up name, mass and density
// from them. The scales hang from cubeTop + side and end at y = 149, but the captions hang from
// captionTop, so a taller cube or scale needs captionTop moved too.
constexpr qreal side = 48; // a cube's edge: one litre, as on every page
constexpr qreal nameTop = 28;
constexpr qreal cubeTop = 62;
constexpr qreal platformWidth = 74;
constexpr qreal scaleWidth = 84;
constexpr qreal scaleHeight = 34;
constexpr qreal captionTop = 180;

// Only the first letter changes, the rest stays as it is; an empty name stays empty.
QString capitalized(const QString &name)
{
    return name.left(1).toUpper() + name.mid(1);
}

// The position in secondChoices, or its size, one past the last, when the material is not among
// them.
int indexOf(Material material)
{
    const auto &choices = EqualVolumes::secondChoices;
    return int(std::find(choices.begin(), choices.end(), material) - choices.begin());
}

} // namespace

void DensityFigure::setSecond(Material material)
{
    // Choosing the same material again ends here, so changed() is not emitted when nothing has
    // changed.
    if (material == m_cubes.second())
        return;
    m_cubes.setSecond(material);
    emit changed();
}

QString DensityFigure::subject() const
{
    return QStringLiteral("dos cubos del mismo volumen y distinta masa en dos balanzas");
}

// Built from the model, so it follows the chosen material, while subject() stays the same.
QString DensityFigure::description() const
{
    return inWords(m_cubes.description());
}

QString DensityFigure::keyHelp() const
{
    return QStringLiteral("Flechas arriba y abajo: el segundo cubo de un material más o menos "
                          "denso; Inicio y Fin: el menos y el más denso.");
}

void DensityFigure::step(Axis axis, int steps)
{
    if (axis != Axis::Main)
        return;
    const auto &choices = EqualVolumes::secondChoices;
    // Clamped, not wrapped: one step down from index 0 gives -1, held at 0, and setSecond() then
    // finds nothing to change. The clamp also brings indexOf()'s one-past-the-end result back into
    // range.
    const int index = std::clamp(indexOf(m_cubes.second()) + steps, 0, int(choices.size()) - 1);
    setSecond(choices.at(std::size_t(index)));
}

void DensityFigure::stepToEnd(bool last)
{
    const auto &choices = EqualVolumes::secondChoices;
    // The key help promises the least dense at Inicio and the densest at Fin, so secondChoices has
    // to run from least to most dense.
    setSecond(last ? choices.back() : choices.front());
}

// which must be 0 or 1, as it indexes columns unchecked. The first cube spans x = 60 - 24 = 36 to
// 84, the second 136 to 184.
QRectF DensityFigure::cubeRect(int which)
{
    return QRectF(columns[which] - side / 2, cubeTop, side, side);
}

void DensityFigure::paint(QPainter &painter) const
{
    const Material materials[2] = {EqualVolumes::first, m_cubes.second()};
    for (int which = 0; which < 2; ++which) {
        // The scale goes first, so that the cube standing on its pan covers the upper half of the
        // plate's outline.
        paintScale(painter, which, materials[which]);
        paintCube(painter, which, materials[which]);
    }
    paintCaptions(painter);
}

void DensityFigure::paintCube(QPainter &painter, int which, Material material) const
{
    const QRectF cube = cubeRect(which);
    paintMaterialBody(painter, cube, material, QStringLiteral("1 L"));
    // Its edge, over it: ten centimetres.
    const qreal y = cube.top() - 6;
    painter.save();
    // Flat caps end the line exactly at the cube's sides, so that it measures the edge and no
    // more.
    painter.setPen(QPen(softInk, hairline, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(cube.left(), y), QPointF(cube.right(), y));
    painter.drawLine(QPointF(cube.left(), y - 3), QPointF(cube.left(), y + 3));
    painter.drawLine(QPointF(cube.right(), y - 3), QPointF(cube.right(), y + 3));
    painter.restore();
    // Centred on the line itself, so it has to be drawn after it.
    drawLabel(painter, QPointF(cube.center().x(), y), Qt::AlignCenter, QStringLiteral("10 cm"),
              softInk, font(hintSize));
    // Its name over it, with the key marks of the one the keys change.
    const QRectF name
            = drawText(painter, QPointF(cube.center().x(), nameTop), Qt::AlignCenter,
                       capitalized(substance(material).name), ink, font(captionSize, true));
    // The first material is fixed, so only the second cube gets marks. They are placed from the
    // left end of the drawn name, which keeps them clear of it however long it is.
    if (which == 1) {
        const QPointF marks(name.left() - 7, nameTop);
        drawKeyMark(painter, marks - QPointF(0, 3.5), Qt::Key_Up);
        drawKeyMark(painter, marks + QPointF(0, 3.5), Qt::Key_Down);
    }
}

// A kitchen scale under the cube: its pan, its body and a display with the mass.
void DensityFigure::paintScale(QPainter &painter, int which, Material material) const
{
    const qreal centre = columns[which];
    const qreal pan = cubeTop + side;
    const QRectF plate(centre - platformWidth / 2, pan, platformWidth, 3);
    QPainterPath body;
    // The body narrows towards the top: 76 units wide there, 84 at its foot. It starts 5 below the
    // pan line, leaving 2 under the 3-unit plate for the short stem.
    body.moveTo(centre - scaleWidth / 2 + 4, pan + 5);
    body.lineTo(centre + scaleWidth / 2 - 4, pan + 5);
    body.lineTo(centre + scaleWidth / 2, pan + 5 + scaleHeight);
    body.lineTo(centre - scaleWidth / 2, pan + 5 + scaleHeight);
    body.closeSubpath();
    const QRectF display(centre - 30, pan + 13, 60, 17);
    painter.save();
    painter.setPen(QPen(ink, outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xD3, 0xD8, 0xDE));
    painter.drawPath(body);
    painter.drawLine(QPointF(centre, pan + 3), QPointF(centre, pan + 5));
    painter.setBrush(QColor(0xB9, 0xC0, 0xC9));
    painter.drawRoundedRect(plate, 1, 1);
    painter.setBrush(paper);
    painter.drawRoundedRect(display, 2, 2);
    painter.restore();
    drawText(painter, display.center(), Qt::AlignCenter, EqualVolumes::massText(material), ink,
             font(labelSize, true));
}

namespace {

// m over V as a fraction, centred on its bar: the density's working under each cube.
void paintQuotient(QPainter &painter, QPointF centre, const QString &numerator,
                   const QString &denominator)
{
    const QFont hint = font(hintSize);
    const QRectF above = drawText(painter, centre - QPointF(0, 1),
                                  Qt::AlignHCenter | Qt::AlignBottom, numerator, softInk, hint);
    const QRectF below = drawText(painter, centre + QPointF(0, 1), Qt::AlignHCenter | Qt::AlignTop,
                                  denominator, softInk, hint);
    // The bar is as wide as the wider text, known only once both are drawn: widths of 30 and 40
    // give 20 either side of the centre.
    const qreal half = std::max(above.width(), below.width()) / 2;
    painter.save();
    painter.setPen(QPen(softInk, hairline, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
    painter.restore();
}

} // namespace

void DensityFigure::paintCaptions(QPainter &painter) const
{
    const qreal width = Figure::cardSize.width();
    const Material materials[2] = {EqualVolumes::first, m_cubes.second()};
    drawText(painter, QPointF(width / 2, captionTop), Qt::AlignCenter,
             QStringLiteral("V = 1 L = ")
                     + quantityText(EqualVolumes::volume(), 3, QStringLiteral("m³")),
             ink, font(labelSize));
    drawText(painter, QPointF(width / 2, captionTop + 22), Qt::AlignCenter,
             QStringLiteral("d = m/V"), ink, font(captionSize, true));
    for (int which = 0; which < 2; ++which) {
        const Material material = materials[which];
        // The density is read from the substance, not worked out from the quotient below it;
        // nothing here divides, so the mass, volume and density supplied must agree.
        drawText(painter, QPointF(columns[which], captionTop + 46), Qt::AlignCenter,
                 QStringLiteral("d = ") + densityText(substance(material).density), thrustBlue,
                 font(captionSize, true));
        paintQuotient(painter, QPointF(columns[which], captionTop + 71),
                      EqualVolumes::massText(material),
                      quantityText(EqualVolumes::volume(), 3, QStringLiteral("m³")));
    }
    drawText(painter, QPointF(width / 2, captionTop + 110), Qt::AlignCenter,
             QStringLiteral("Mismo volumen, distinta masa"), thrustBlue, font(captionSize, true));
}
