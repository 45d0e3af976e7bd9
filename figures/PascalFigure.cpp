// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PascalFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

using namespace FigureStyle;
using namespace FigureMarks;

// The vessel, in design units: the neck the piston slides in, the body and the branch slanting
// down from its right side at 45°, drawn perMetre units to the metre under the piston's face;
// the depths of the ceiling, the bottom and the branch's end are PascalVessel's.
constexpr qreal neckLeft = 40;
constexpr qreal neckRight = 68;
constexpr qreal neckTop = 38;
constexpr qreal surface = 60; // the piston's face
constexpr qreal perMetre = 260;
constexpr qreal ceiling = surface + PascalVessel::ceilingDepth * perMetre;
constexpr qreal bottom = surface + PascalVessel::bottomDepth * perMetre;
constexpr qreal bodyLeft = 14;
constexpr qreal bodyRight = 140;
constexpr qreal branchBore = bottom - 124; // where it leaves the body, along the right side
// The branch's end, square to its axis, its middle at the branch's depth.
constexpr qreal branchEndY = surface + PascalVessel::branchEndDepth * perMetre;
constexpr qreal branchEndX = bodyRight + (branchEndY - (bottom - branchBore / 2));
constexpr qreal pistonHeight = 10;
constexpr qreal knobY = 26;
constexpr qreal forcePerNewton = 0.8; // design units of the force's arrow
constexpr qreal fullArrow = 60; // the greatest pressure
constexpr qreal besideEachOther = 5; // either side of the point, so that both pushes show
constexpr qreal captionTop = 208;
constexpr qreal rowLeft = 13;
constexpr qreal rowRight = 210;
constexpr qreal dragPerStep = 8; // a step of force per this much of the knob pushed down
constexpr qreal diagonal = std::numbers::sqrt2 / 2;

qreal yAtDepth(double depth)
{
    return surface + depth * perMetre;
}

QString pascals(double value)
{
    return quantityText(value, 0, QStringLiteral("Pa"));
}

QPolygonF polygon(const QList<QPointF> &points)
{
    QPolygonF shape;
    for (const QPointF &point : points)
        shape << point;
    return shape;
}

// A pressure's colour: the piston's added Po in the red of forces pushed, the water's own §gh
// in the blue of its pressure.
QColor colourOf(bool added)
{
    return added ? weightRed : thrustBlue;
}

} // namespace

PascalFigure::PascalFigure(QObject *parent)
    : Figure(parent)
{ }

void PascalFigure::setForce(double force)
{
    if (m_vessel.setForce(force))
        emit changed();
}

QString PascalFigure::subject() const
{
    return QStringLiteral("un recipiente cerrado lleno de agua con un émbolo, y la presión que "
                          "este añade transmitida a todos sus puntos");
}

QString PascalFigure::description() const
{
    return inWords(m_vessel.description());
}

QString PascalFigure::keyHelp() const
{
    return QStringLiteral("Flechas arriba y abajo: empujar el émbolo con más o menos fuerza; "
                          "Inicio y Fin: sin fuerza y con la mayor.");
}

void PascalFigure::step(Axis axis, int steps)
{
    if (axis == Axis::Main)
        setForce(m_vessel.force() + steps * PascalVessel::forceStep);
}

void PascalFigure::stepToEnd(bool last)
{
    setForce(last ? PascalVessel::mostForce : 0);
}

bool PascalFigure::isHandle(QPointF point) const
{
    return QRectF(QPointF(neckLeft, knobY - 6), QPointF(neckRight, surface)).contains(point);
}

void PascalFigure::grab(QPointF point)
{
    m_grabPoint = point;
    m_grabbedForce = m_vessel.force();
}

void PascalFigure::dragTo(QPointF point)
{
    // Pushed down, the piston is pushed harder; it does not move: the water does not give.
    const int steps = int(std::lround((point.y() - m_grabPoint.y()) / dragPerStep));
    setForce(m_grabbedForce + steps * PascalVessel::forceStep);
}

qreal PascalFigure::surfaceY()
{
    return surface;
}

double PascalFigure::depthAt(qreal y)
{
    return (y - surface) / perMetre;
}

QList<PascalFigure::WallPoint> PascalFigure::wallPoints()
{
    return {
            {QPointF((neckLeft + neckRight) / 2, surface), QPointF(0, -1), 0},
            {QPointF(120, ceiling), QPointF(0, -1), PascalVessel::ceilingDepth},
            {QPointF(bodyLeft, yAtDepth(PascalVessel::leftWallDepth)), QPointF(-1, 0),
             PascalVessel::leftWallDepth},
            {QPointF(70, bottom), QPointF(0, 1), PascalVessel::bottomDepth},
            {QPointF(branchEndX, branchEndY), QPointF(diagonal, diagonal),
             PascalVessel::branchEndDepth},
    };
}

QList<PascalFigure::Push> PascalFigure::pushes() const
{
    QList<Push> drawn;
    const qreal added = arrowLength(m_vessel.surfacePressure());
    for (const WallPoint &point : wallPoints()) {
        const QPointF across(-point.direction.y(), point.direction.x());
        // On the piston's face the water presses with Po alone; elsewhere Po and §gh side by
        // side.
        const QPointF addedHead
                = point.depth > 0 ? point.onto - across * besideEachOther : point.onto;
        drawn.append({addedHead - point.direction * added, addedHead, true});
        if (point.depth > 0) {
            const QPointF ownHead = point.onto + across * besideEachOther;
            const qreal own = arrowLength(PascalVessel::weightPressure(point.depth));
            drawn.append({ownHead - point.direction * own, ownHead, false});
        }
    }
    return drawn;
}

qreal PascalFigure::arrowLength(double pressure)
{
    return fullArrow * PascalVessel::arrowScale().share(pressure);
}

QList<QPointF> PascalFigure::insideOutline()
{
    // The branch's end runs square to its axis, half its bore either side of its middle.
    const QPointF endAcross = QPointF(diagonal, -diagonal) * (branchBore * diagonal / 2);
    const QPointF end(branchEndX, branchEndY);
    return {QPointF(neckLeft, neckTop),
            QPointF(neckLeft, ceiling),
            QPointF(bodyLeft, ceiling),
            QPointF(bodyLeft, bottom),
            QPointF(bodyRight, bottom),
            end - endAcross,
            end + endAcross,
            QPointF(bodyRight, bottom - branchBore),
            QPointF(bodyRight, ceiling),
            QPointF(neckRight, ceiling),
            QPointF(neckRight, neckTop)};
}

QRectF PascalFigure::knobRect() const
{
    return QRectF(QPointF(neckLeft + 4, knobY), QPointF(neckRight - 4, knobY + 4));
}

void PascalFigure::paint(QPainter &painter) const
{
    paintVessel(painter);
    paintPiston(painter);
    paintDepth(painter);
    paintPushes(painter);
    paintCaptions(painter);
}

void PascalFigure::paintVessel(QPainter &painter) const
{
    const SubstanceLook water = lookOf(PascalVessel::liquid);
    QList<QPointF> outline = insideOutline();
    QPolygonF full = polygon(outline);
    full.first().setY(surface);
    full.last().setY(surface);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(water.fill);
    painter.drawPolygon(full);
    painter.restore();

    // The glass: a stroke twice as wide as a wall along the inside's line, of which only the
    // half outside the water shows.
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), Figure::cardSize));
    QPainterPath inside;
    inside.addPolygon(polygon(outline));
    inside.closeSubpath();
    QPainterPath line;
    line.addPolygon(polygon(outline));
    painter.save();
    painter.setClipPath(outside.subtracted(inside), Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(glass, 2 * wallWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawPath(line);
    painter.restore();
    painter.save();
    painter.setPen(QPen(glassShine, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(bodyLeft + 3, ceiling + 6), QPointF(bodyLeft + 3, bottom - 8));
    painter.restore();
}

void PascalFigure::paintPiston(QPainter &painter) const
{
    const SubstanceLook metal = lookOf(Material::Aluminio);
    const QRectF piston(QPointF(neckLeft + 0.5, surface - pistonHeight),
                        QPointF(neckRight - 0.5, surface));
    const qreal middle = (neckLeft + neckRight) / 2;
    const QRectF rod(QPointF(middle - 2, knobY + 4), QPointF(middle + 2, piston.top()));
    painter.save();
    painter.setPen(QPen(metal.edge, outlineWidth));
    painter.setBrush(metal.fill);
    painter.drawRect(rod);
    painter.drawRoundedRect(knobRect(), 1, 1);
    painter.drawRoundedRect(piston, 1, 1);
    painter.restore();
    drawText(painter, piston.center(), Qt::AlignCenter, QStringLiteral("S"), ink,
             font(hintSize, true));
    // The force on the knob, to a scale of its own.
    const qreal length = m_vessel.force() * forcePerNewton;
    const QPointF head((neckLeft + neckRight) / 2, knobY);
    if (length > 0)
        drawArrow(painter, head - QPointF(0, length), head, weightRed, false);
    drawText(painter, QPointF(48, knobY - 4), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("F"),
             weightRed, font(labelSize, true));
}

// The depth h of the bottom, from the piston's face.
void PascalFigure::paintDepth(QPainter &painter) const
{
    constexpr qreal x = 100;
    drawLevelLine(painter, neckRight + wallWidth, x + 4, surface);
    drawHeightMark(painter, x, surface, bottom, QStringLiteral("h"), Qt::AlignRight);
}

void PascalFigure::paintPushes(QPainter &painter) const
{
    for (const Push &push : pushes())
        drawArrow(painter, push.tail, push.head, colourOf(push.added), false);
}

void PascalFigure::paintCaptions(QPainter &painter) const
{
    drawKeyRow(painter, rowLeft - 6, rowRight, captionTop + 8, true,
               QStringLiteral("F = ") + quantityText(m_vessel.force(), 0, QStringLiteral("N")),
               QStringLiteral("S = ")
                       + quantityText(PascalVessel::pistonArea * 1e4, 0, QStringLiteral("cm²")));
    const auto row = [&painter](qreal y, const QString &name, const QString &value,
                                const QColor &colour, bool bold) {
        drawText(painter, QPointF(rowLeft + 2, y), Qt::AlignLeft | Qt::AlignVCenter, name, ink,
                 font(labelSize, bold));
        drawText(painter, QPointF(rowRight, y), Qt::AlignRight | Qt::AlignVCenter, value, colour,
                 font(labelSize, true));
    };
    row(captionTop + 26, QStringLiteral("Po = F/S, en todo el líquido"),
        pascals(m_vessel.surfacePressure()), weightRed, false);
    row(captionTop + 44, QStringLiteral("P = Po + §gh"), QString(), ink, true);
    const PascalVessel::Point &deepest = PascalVessel::points().at(2);
    row(captionTop + 60,
        QStringLiteral("en el fondo, h = ") + quantityText(deepest.depth, 2, QStringLiteral("m")),
        pascals(m_vessel.pressureAt(deepest.depth)), ink, false);
    const PascalVessel::Point &branch = PascalVessel::points().at(3);
    row(captionTop + 76,
        QStringLiteral("en la rama, h = ") + quantityText(branch.depth, 2, QStringLiteral("m")),
        pascals(m_vessel.pressureAt(branch.depth)), ink, false);

    // What the colours stand for, and the scale.
    const qreal legendY = captionTop + 98;
    const auto key = [&painter, legendY](qreal x, bool added, const QString &text) {
        drawArrow(painter, QPointF(x, legendY), QPointF(x + 14, legendY), colourOf(added), false);
        return drawText(painter, QPointF(x + 17, legendY), Qt::AlignLeft | Qt::AlignVCenter, text,
                        colourOf(added), font(hintSize, true))
                .right();
    };
    const qreal after = key(rowLeft + 2, true, QStringLiteral("Po"));
    key(after + 8, false, QStringLiteral("§gh"));
    const ArrowScale scale = PascalVessel::arrowScale();
    drawScaleBar(painter, QPointF(130, legendY), arrowLength(scale.bar), pascals(scale.bar));
}
