// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ViscosityFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using namespace FigureStyle;
using namespace FigureMarks;

// The layout, in design units: the plates and the oil between them, the upright line the speeds
// are drawn from and their scale, the friction's pairs at the right.
constexpr qreal left = 12;
constexpr qreal right = 208;
constexpr qreal plateThickness = 9;
constexpr qreal oilTop = 44;
constexpr qreal layerHeight = 20;
// With six layers this is 44 + 6 × 20 = 164. Below it come the plate down to 173, its hatching to
// 180 and its label from 182, while captionTop stays fixed at 200, so more or taller layers would
// need the captions moved too.
constexpr qreal oilBottom = oilTop + LaminarFlow::layerCount * layerHeight;
constexpr qreal speedsFrom = 24;
constexpr qreal fullSpeed = 150; // the fastest plate's speed
constexpr qreal frictionRight = 206;
// The longest pairs reach left to 206 - 36 = 170. At the highest boundary the dashed line of the
// speeds gets no further than 24 + 150 × 5/6 = 149, so the two stay apart.
constexpr qreal fullFriction = 36; // at the fastest plate
constexpr qreal frictionApart = 4.5; // above and below the boundary
constexpr qreal captionTop = 200;
constexpr qreal dragPerStep = 12; // a step of speed per this much of the plate dragged sideways

// Speeds are held in metres per second and turned into centimetres only for the text: 0.05 with no
// decimals reads as 5 cm/s.
QString centimetresPerSecond(double metresPerSecond, int decimals)
{
    return quantityText(metresPerSecond * 100, decimals, QStringLiteral("cm/s"));
}

// Linear from zero, so half of mostSpeed gives 75 units. There is no limit here: a speed above
// mostSpeed would be drawn longer than fullSpeed.
qreal lengthOf(double speed)
{
    return fullSpeed * speed / LaminarFlow::mostSpeed;
}

} // namespace

ViscosityFigure::ViscosityFigure(QObject *parent)
    : Figure(parent)
{ }

// Keys, Home/End and dragging all come through here. The signal goes out only when the model
// answers true, so code that changed m_flow directly would leave listeners untold.
void ViscosityFigure::setPlateSpeed(double speed)
{
    if (m_flow.setPlateSpeed(speed))
        emit changed();
}

QString ViscosityFigure::subject() const
{
    return QStringLiteral("capas de aceite que se deslizan a distintas velocidades entre una "
                          "placa fija y una placa móvil");
}

QString ViscosityFigure::description() const
{
    return inWords(m_flow.description());
}

QString ViscosityFigure::keyHelp() const
{
    return QStringLiteral("Flechas arriba y abajo: mover la placa de arriba más o menos deprisa; "
                          "Inicio y Fin: la más lenta y la más rápida.");
}

void ViscosityFigure::step(Axis axis, int steps)
{
    // Steps along another axis are ignored; a negative count slows the plate.
    if (axis == Axis::Main)
        setPlateSpeed(m_flow.plateSpeed() + steps * LaminarFlow::speedStep);
}

void ViscosityFigure::stepToEnd(bool last)
{
    // Home goes to one step of speed, not to zero, so the arrows keep some length.
    setPlateSpeed(last ? LaminarFlow::mostSpeed : LaminarFlow::speedStep);
}

bool ViscosityFigure::isHandle(QPointF point) const
{
    // The plate is only 9 units thick, so the area that can be grabbed goes 4 beyond it above and
    // below: from y = 31 to 48, the last 4 of them over the oil.
    return movingPlate().adjusted(0, -4, 0, 4).contains(point);
}

// Keeps the starting point and speed that dragTo measures from, so it has to come before the first
// dragTo of each drag.
void ViscosityFigure::grab(QPointF point)
{
    m_grabPoint = point;
    m_grabbedSpeed = m_flow.plateSpeed();
}

void ViscosityFigure::dragTo(QPointF point)
{
    // Pulled to the right, the plate goes faster.
    const int steps = int(std::lround((point.x() - m_grabPoint.x()) / dragPerStep));
    // Counted from the speed at the grab, not from the current one, so rounding does not pile up
    // from move to move and bringing the pointer back restores the starting speed. A pull of 30
    // units is 2.5 steps, rounded to 3; one of 5 units changes nothing. Vertical movement does not
    // count.
    setPlateSpeed(m_grabbedSpeed + steps * LaminarFlow::speedStep);
}

// Painter's y grows downwards while layers are numbered upwards: with six layers, layer 0 spans
// 144 to 164 and layer 5 spans 44 to 64. The bottom of layer n is therefore its boundary with
// layer n - 1, which frictions() and paintLayers() rely on.
QRectF ViscosityFigure::layerBand(int layer)
{
    // Layer 0 lies on the fixed plate, at the bottom.
    const qreal bottom = oilBottom - layer * layerHeight;
    return QRectF(QPointF(left, bottom - layerHeight), QPointF(right, bottom));
}

QList<QLineF> ViscosityFigure::layerSpeeds() const
{
    QList<QLineF> speeds;
    for (int layer = 0; layer < LaminarFlow::layerCount; ++layer) {
        const qreal y = layerBand(layer).center().y();
        speeds.append(QLineF(speedsFrom, y, speedsFrom + lengthOf(m_flow.layerSpeed(layer)), y));
    }
    return speeds;
}

QLineF ViscosityFigure::plateSpeed() const
{
    // At mid-plate, y = 39.5, so this head stands 4.5 above the upper end of the profile, at the
    // same x.
    const qreal y = movingPlate().center().y();
    return QLineF(speedsFrom, y, speedsFrom + lengthOf(m_flow.plateSpeed()), y);
}

// Drawn from the plate's speed alone, not through the layers' arrows. Their heads meet it when the
// model gives each layer the speed at its mid-height: with six layers, v/12 for layer 0 and 11v/12
// for layer 5.
QLineF ViscosityFigure::speedProfile() const
{
    return QLineF(speedsFrom, oilBottom, speedsFrom + lengthOf(m_flow.plateSpeed()), oilTop);
}

QList<ViscosityFigure::Friction> ViscosityFigure::frictions() const
{
    // As strong at every boundary, since every layer slides on the next as fast.
    const qreal length = fullFriction * m_flow.plateSpeed() / LaminarFlow::mostSpeed;
    QList<Friction> pairs;
    // From 1, because the bottom of layer 0 rests on the fixed plate and not on another layer: six
    // layers give five pairs, from the lowest boundary up.
    for (int layer = 1; layer < LaminarFlow::layerCount; ++layer) {
        const qreal boundary = layerBand(layer).bottom();
        const qreal tail = frictionRight - length;
        // The layer above is the faster: held back, to the left; the one below dragged on.
        pairs.append(
                {QLineF(frictionRight, boundary - frictionApart, tail, boundary - frictionApart),
                 QLineF(tail, boundary + frictionApart, frictionRight, boundary + frictionApart)});
    }
    return pairs;
}

// The same place at any speed: only the arrows show the motion, and the area to grab stays put
// during a drag.
QRectF ViscosityFigure::movingPlate()
{
    return QRectF(QPointF(left, oilTop - plateThickness), QPointF(right, oilTop));
}

QRectF ViscosityFigure::fixedPlate()
{
    return QRectF(QPointF(left, oilBottom), QPointF(right, oilBottom + plateThickness));
}

void ViscosityFigure::paint(QPainter &painter) const
{
    // The order matters: the plates cover the edges of the oil, and the speeds come after the
    // plates because the moving plate's arrow lies on its fill.
    paintLayers(painter);
    paintPlates(painter);
    paintSpeeds(painter);
    paintFriction(painter);
    paintCaptions(painter);
}

void ViscosityFigure::paintLayers(QPainter &painter) const
{
    const SubstanceLook oil = lookOf(LaminarFlow::liquid);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int layer = 0; layer < LaminarFlow::layerCount; ++layer) {
        // Bands a shade apart, so that the eye tells the layers.
        painter.setBrush(layer % 2 == 0 ? oil.fill : oil.fill.lighter(108));
        painter.drawRect(layerBand(layer));
    }
    painter.restore();
    painter.save();
    QPen boundary(oil.edge, hairline, Qt::CustomDashLine, Qt::FlatCap);
    boundary.setDashPattern({2, 3});
    painter.setPen(boundary);
    // A second pass, once all the bands are filled: drawn along with them, each line would have
    // its upper half covered by the next band.
    for (int layer = 1; layer < LaminarFlow::layerCount; ++layer) {
        const qreal y = layerBand(layer).bottom();
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
    painter.restore();
}

void ViscosityFigure::paintPlates(QPainter &painter) const
{
    const SubstanceLook metal = lookOf(Material::Aluminio);
    painter.save();
    painter.setPen(QPen(metal.edge, outlineWidth));
    painter.setBrush(metal.fill);
    painter.drawRoundedRect(movingPlate(), 1.5, 1.5);
    painter.drawRoundedRect(fixedPlate(), 1.5, 1.5);
    // The fixed plate held still: hatching under it, as a drawing marks a fixed support.
    const QRectF plate = fixedPlate();
    painter.setPen(QPen(softInk, hairline, Qt::SolidLine, Qt::FlatCap));
    // Slanting strokes from 1 to 7 units below the plate; the label below starts at 9 to clear
    // them.
    for (qreal x = plate.left() + 4; x < plate.right(); x += 8)
        painter.drawLine(QPointF(x, plate.bottom() + 1), QPointF(x - 6, plate.bottom() + 7));
    painter.restore();
    drawText(painter, QPointF(right - 2, movingPlate().top() - 2), Qt::AlignRight | Qt::AlignBottom,
             QStringLiteral("placa móvil"), softInk, font(hintSize));
    drawText(painter, QPointF(right - 2, plate.bottom() + 9), Qt::AlignRight | Qt::AlignTop,
             QStringLiteral("placa fija"), softInk, font(hintSize));
}

void ViscosityFigure::paintSpeeds(QPainter &painter) const
{
    // The upright line the speeds are measured from, and the straight line of their heads.
    painter.save();
    painter.setPen(QPen(softInk, hairline, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(speedsFrom, oilTop), QPointF(speedsFrom, oilBottom));
    painter.restore();
    const QLineF profile = speedProfile();
    painter.save();
    QPen dashed(softInk, hairline, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({4, 3});
    painter.setPen(dashed);
    painter.drawLine(profile);
    painter.restore();
    for (const QLineF &speed : layerSpeeds())
        drawArrow(painter, speed.p1(), speed.p2(), ink, false);
    const QLineF plate = plateSpeed();
    drawArrow(painter, plate.p1(), plate.p2(), ink, false);
    drawLabel(painter, QPointF(plate.p2().x() + 4, plate.p2().y()),
              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("v"), ink, font(labelSize, true));
}

void ViscosityFigure::paintFriction(QPainter &painter) const
{
    for (const Friction &pair : frictions()) {
        drawArrow(painter, pair.onUpper.p1(), pair.onUpper.p2(), weightRed, false);
        drawArrow(painter, pair.onLower.p1(), pair.onLower.p2(), weightRed, false);
    }
}

void ViscosityFigure::paintCaptions(QPainter &painter) const
{
    const qreal rowLeft = left + 3;
    const qreal rowRight = right - 2;
    drawKeyRow(painter, rowLeft, rowRight, captionTop + 8, true, QStringLiteral("Placa móvil"),
               QStringLiteral("v = ") + centimetresPerSecond(m_flow.plateSpeed(), 0));
    const auto row = [&](qreal y, const QString &name, const QString &value) {
        drawText(painter, QPointF(rowLeft + 8, y), Qt::AlignLeft | Qt::AlignVCenter, name, ink,
                 font(labelSize));
        drawText(painter, QPointF(rowRight, y), Qt::AlignRight | Qt::AlignVCenter, value, ink,
                 font(labelSize, true));
    };
    // The highest index is the top layer, as in layerBand().
    row(captionTop + 26, QStringLiteral("Capa de arriba"),
        centimetresPerSecond(m_flow.layerSpeed(LaminarFlow::layerCount - 1), 1));
    row(captionTop + 42, QStringLiteral("Capa de abajo"),
        centimetresPerSecond(m_flow.layerSpeed(0), 1));
    // What the arrows stand for.
    const auto key = [&](qreal y, const QColor &colour, const QString &text, bool pair) {
        const QPointF at(rowLeft + 8, y);
        if (pair) {
            // Same directions and gap as the pairs in the drawing: upper arrow to the left, lower
            // one to the right, with the text centred between them.
            drawArrow(painter, at + QPointF(16, -frictionApart), at + QPointF(0, -frictionApart),
                      colour, false);
            drawArrow(painter, at + QPointF(0, frictionApart), at + QPointF(16, frictionApart),
                      colour, false);
        } else {
            drawArrow(painter, at, at + QPointF(16, 0), colour, false);
        }
        drawText(painter, at + QPointF(22, 0), Qt::AlignLeft | Qt::AlignVCenter, text, colour,
                 font(hintSize, true));
    };
    // The colours have to match those used in paintSpeeds() and paintFriction(), or the key would
    // no longer explain the arrows.
    key(captionTop + 64, ink, QStringLiteral("velocidad de cada capa"), false);
    key(captionTop + 82, weightRed, QStringLiteral("rozamiento entre capas"), true);
    drawText(painter, QPointF(Figure::cardSize.width() / 2, captionTop + 106), Qt::AlignCenter,
             QStringLiteral("Régimen laminar"), thrustBlue, font(captionSize, true));
}
