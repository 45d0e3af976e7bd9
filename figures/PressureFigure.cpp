// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressureFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

using namespace FigureStyle;
using namespace FigureMarks;

// The tank, in design units: its inner sides, its rims, the free surface and the bottom, the
// whole depth of water drawn over tankHeight units. The right wall stands upright up to
// slantDepth, then leans in at 45° to the rim, so that the water presses up on it.
constexpr qreal leftWall = 12;
constexpr qreal rightWall = 208;
constexpr qreal rimY = 22;
constexpr qreal surface = 34;
constexpr qreal tankHeight = 160;
constexpr qreal perMetre = tankHeight / PressureInTank::tankDepth;
constexpr qreal bottom = surface + tankHeight;
constexpr double slantDepth = 0.6;
constexpr qreal slantFoot = surface + slantDepth * perMetre; // where it leaves the upright wall
constexpr qreal cubeCentreX = 90;
constexpr qreal fullArrow = 40; // the bottom's pressure
constexpr qreal captionTop = 204;
constexpr qreal rowRight = rightWall - 2;
constexpr qreal diagonal = std::numbers::sqrt2 / 2;

// The depths and places of the pushes drawn on the walls and the bottom.
constexpr double leftDepths[] = {0.2, 0.5, 0.8, 1.05};
constexpr double slantDepths[] = {0.35, 0.55};
constexpr double uprightRightDepths[] = {0.8, 1.05};
// On the bottom, one every 34 units from the left wall's arrows to the right wall's, the cube's
// column (cubeCentreX) left to the push up on its lower face, so that they stand evenly with it.
constexpr qreal bottomPlaces[] = {cubeCentreX - 34, cubeCentreX + 34, cubeCentreX + 68};

// The slanting wall's inner line: x at a height.
constexpr qreal slantX(qreal y)
{
    return rightWall - (slantFoot - y);
}

qreal yAtDepth(double depth)
{
    return surface + depth * perMetre;
}

QString pascals(double value)
{
    return quantityText(value, 0, QStringLiteral("Pa"));
}

QString metres(double value)
{
    return quantityText(value, 2, QStringLiteral("m"));
}

} // namespace

PressureFigure::PressureFigure(QObject *parent)
    : Figure(parent)
{ }

void PressureFigure::setCubeDepth(double depth)
{
    if (m_tank.setCubeDepth(depth))
        emit changed();
}

QString PressureFigure::subject() const
{
    return QStringLiteral("un depósito de agua y un cubo sumergido, con la presión del agua sobre "
                          "sus paredes, su fondo y las caras del cubo");
}

QString PressureFigure::description() const
{
    return inWords(m_tank.description());
}

QString PressureFigure::keyHelp() const
{
    return QStringLiteral("Flechas arriba y abajo: subir o bajar el cubo; Inicio y Fin: el cubo "
                          "arriba del todo y abajo del todo.");
}

void PressureFigure::step(Axis axis, int steps)
{
    // Up raises the cube: less depth.
    if (axis == Axis::Main)
        setCubeDepth(m_tank.cubeDepth() - steps * PressureInTank::depthStep);
}

void PressureFigure::stepToEnd(bool last)
{
    setCubeDepth(last ? PressureInTank::deepest : PressureInTank::shallowest);
}

bool PressureFigure::isHandle(QPointF point) const
{
    return cubeRect().adjusted(-4, -4, 4, 4).contains(point);
}

void PressureFigure::grab(QPointF point)
{
    m_grabPoint = point;
    m_grabbedDepth = m_tank.cubeDepth();
}

void PressureFigure::dragTo(QPointF point)
{
    setCubeDepth(m_grabbedDepth + (point.y() - m_grabPoint.y()) / perMetre);
}

qreal PressureFigure::surfaceY()
{
    return surface;
}

double PressureFigure::depthAt(qreal y)
{
    return (y - surface) / perMetre;
}

QRectF PressureFigure::cubeRect() const
{
    const qreal side = PressureInTank::cubeSide * perMetre;
    return QRectF(cubeCentreX - side / 2, yAtDepth(m_tank.cubeDepth()), side, side);
}

QList<PressureFigure::Push> PressureFigure::wallPushes()
{
    QList<Push> pushes;
    for (const double depth : leftDepths)
        pushes.append({QPointF(leftWall, yAtDepth(depth)), QPointF(-1, 0), depth});
    for (const qreal x : bottomPlaces)
        pushes.append({QPointF(x, bottom), QPointF(0, 1), PressureInTank::tankDepth});
    for (const double depth : slantDepths) {
        const qreal y = yAtDepth(depth);
        pushes.append({QPointF(slantX(y), y), QPointF(diagonal, -diagonal), depth});
    }
    for (const double depth : uprightRightDepths)
        pushes.append({QPointF(rightWall, yAtDepth(depth)), QPointF(1, 0), depth});
    return pushes;
}

QList<PressureFigure::Push> PressureFigure::cubePushes() const
{
    const QRectF cube = cubeRect();
    const double upper = m_tank.cubeDepth();
    const double lower = upper + PressureInTank::cubeSide;
    const double middle = upper + PressureInTank::cubeSide / 2;
    return {
            {QPointF(cube.center().x(), cube.top()), QPointF(0, 1), upper},
            {QPointF(cube.center().x(), cube.bottom()), QPointF(0, -1), lower},
            {QPointF(cube.left(), cube.center().y()), QPointF(1, 0), middle},
            {QPointF(cube.right(), cube.center().y()), QPointF(-1, 0), middle},
    };
}

qreal PressureFigure::arrowLength(double pressure)
{
    return fullArrow * PressureInTank::arrowScale().share(pressure);
}

QList<QPointF> PressureFigure::tankOutline()
{
    return {QPointF(leftWall, rimY), QPointF(leftWall, bottom), QPointF(rightWall, bottom),
            QPointF(rightWall, slantFoot), QPointF(slantX(rimY), rimY)};
}

void PressureFigure::paint(QPainter &painter) const
{
    paintTank(painter);
    paintCube(painter);
    paintPushes(painter);
    paintDepth(painter);
    paintCaptions(painter);
}

void PressureFigure::paintTank(QPainter &painter) const
{
    const SubstanceLook water = lookOf(PressureInTank::liquid);
    const QPolygonF inside{QPointF(leftWall, surface), QPointF(leftWall, bottom),
                           QPointF(rightWall, bottom), QPointF(rightWall, slantFoot),
                           QPointF(slantX(surface), surface)};
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(water.fill);
    painter.drawPolygon(inside);
    painter.restore();
    drawSurface(painter, QPointF(leftWall, surface), QPointF(slantX(surface), surface), water.edge);
    // The mark of a free surface: a small triangle standing on it, two strokes under it.
    const QPointF mark(44, surface);
    painter.save();
    painter.setPen(QPen(water.edge, hairline * 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF{mark, mark + QPointF(-4, -6), mark + QPointF(4, -6)});
    painter.drawLine(mark + QPointF(-5, 3), mark + QPointF(5, 3));
    painter.drawLine(mark + QPointF(-3, 6), mark + QPointF(3, 6));
    painter.restore();

    // The glass, its inner line on the water's edge.
    const qreal half = wallWidth / 2;
    QPainterPath walls;
    walls.moveTo(leftWall - half - 3, rimY - half);
    walls.lineTo(leftWall - half, rimY - half);
    walls.lineTo(leftWall - half, bottom - 4);
    walls.quadTo(leftWall - half, bottom + half, leftWall + 4, bottom + half);
    walls.lineTo(rightWall - 4, bottom + half);
    walls.quadTo(rightWall + half, bottom + half, rightWall + half, bottom - 4);
    // The slanting stretch, its glass outside the water by half its width too.
    const qreal slantOffset = half * (std::numbers::sqrt2 - 1);
    walls.lineTo(rightWall + half, slantFoot - slantOffset);
    walls.lineTo(slantX(rimY - half) + half + slantOffset, rimY - half);
    walls.lineTo(slantX(rimY - half) + half + slantOffset + 3, rimY - half);
    drawWalls(painter, walls);
    painter.save();
    painter.setPen(QPen(glassShine, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(leftWall + 3, rimY + 6), QPointF(leftWall + 3, bottom - 10));
    painter.restore();
}

void PressureFigure::paintCube(QPainter &painter) const
{
    const SubstanceLook look = lookOf(Material::Aluminio);
    const QRectF cube = cubeRect();
    painter.save();
    painter.setPen(QPen(look.edge, outlineWidth));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(cube, 1.5, 1.5);
    painter.setPen(QPen(look.fill.lighter(112), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cube.topLeft() + QPointF(2, 2), cube.topRight() + QPointF(-2, 2));
    painter.drawLine(cube.topLeft() + QPointF(2, 2), cube.bottomLeft() + QPointF(2, -2));
    painter.restore();
}

void PressureFigure::paintPushes(QPainter &painter) const
{
    const auto draw = [&painter](const Push &push) {
        drawArrow(painter, push.tail(arrowLength(PressureInTank::pressureAt(push.depth))),
                  push.onto, thrustBlue, false);
    };
    for (const Push &push : wallPushes())
        draw(push);
    for (const Push &push : cubePushes())
        draw(push);
}

// The depth h of the cube's upper face, from the free surface, beside the push on that face.
void PressureFigure::paintDepth(QPainter &painter) const
{
    const QRectF cube = cubeRect();
    const qreal x = cube.right() - 5;
    drawLevelLine(painter, cube.right(), x + 10, cube.top());
    drawHeightMark(painter, x, surface, cube.top(), QStringLiteral("h"), Qt::AlignRight);
}

void PressureFigure::paintCaptions(QPainter &painter) const
{
    const qreal left = leftWall + 3;
    drawKeyRow(painter, left, rowRight, captionTop + 10, true, QStringLiteral("Cara de arriba"),
               QStringLiteral("h = ") + metres(m_tank.cubeDepth()));
    const auto pressureRow = [&](qreal y, const QString &name, double pressure) {
        drawText(painter, QPointF(left + 8, y), Qt::AlignLeft | Qt::AlignVCenter, name, ink,
                 font(labelSize));
        drawText(painter, QPointF(rowRight, y), Qt::AlignRight | Qt::AlignVCenter,
                 pascals(pressure), thrustBlue, font(labelSize, true));
    };
    pressureRow(captionTop + 28, QStringLiteral("P = d·g·h"), m_tank.upperFacePressure());
    pressureRow(captionTop + 44,
                QStringLiteral("Cara de abajo, a ")
                        + metres(m_tank.cubeDepth() + PressureInTank::cubeSide),
                m_tank.lowerFacePressure());
    pressureRow(captionTop + 60, QStringLiteral("Fondo, a ") + metres(PressureInTank::tankDepth),
                PressureInTank::pressureAt(PressureInTank::tankDepth));

    // The scale of the arrows, and the definition of pressure and of its unit.
    const ArrowScale scale = PressureInTank::arrowScale();
    const qreal barY = captionTop + 80;
    drawScaleBar(painter, QPointF(left + 8, barY), arrowLength(scale.bar), pascals(scale.bar));
    drawText(painter, QPointF(rowRight, barY), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("d = ") + densityText(substance(PressureInTank::liquid).density),
             softInk, font(hintSize));
    drawText(painter, QPointF(left + 8, captionTop + 100), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("P = F/S"), thrustBlue, font(captionSize, true));
    drawText(painter, QPointF(rowRight, captionTop + 100), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("1 Pa = 1 N/m²"), softInk, font(labelSize));
}
