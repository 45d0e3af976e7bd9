// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArchimedesFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"
#include "VesselDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

using namespace FigureStyle;

// The card's layout, in design units.
constexpr QRectF tank(16, 26, 188, 200); // inside the walls; open at the top
constexpr qreal surface = 92; // the liquid's level
constexpr qreal side = 48; // the cube's edge: one litre
constexpr qreal centreX = 110;
constexpr qreal sunkDepth = 20; // of a body that sinks, below the surface, on its way down
constexpr qreal fullArrow = 80; // the larger force's arrow
constexpr qreal captionTop = 236;
// A drag moves one material per this much up or down, one liquid per this much sideways.
constexpr qreal materialDragStep = 24;
constexpr qreal liquidDragStep = 32;

template<typename Choice, std::size_t count>
Choice stepped(const std::array<Choice, count> &choices, Choice from, int steps)
{
    const int index = std::clamp(int(from) + steps, 0, int(count) - 1);
    return choices.at(std::size_t(index));
}

QString capitalized(const QString &name)
{
    return name.left(1).toUpper() + name.mid(1);
}

} // namespace

ArchimedesFigure::ArchimedesFigure(QObject *parent)
    : Figure(parent)
{ }

void ArchimedesFigure::setMaterial(Material material)
{
    if (material == m_experiment.material())
        return;
    m_experiment.setMaterial(material);
    emit changed();
}

void ArchimedesFigure::setLiquid(Liquid liquid)
{
    if (liquid == m_experiment.liquid())
        return;
    m_experiment.setLiquid(liquid);
    emit changed();
}

QString ArchimedesFigure::subject() const
{
    return QStringLiteral("un cuerpo de un litro en un líquido, con su peso y el empuje");
}

QString ArchimedesFigure::description() const
{
    return inWords(m_experiment.description());
}

QString ArchimedesFigure::keyHelp() const
{
    return QStringLiteral("Flechas arriba y abajo: un cuerpo más o menos denso; derecha e "
                          "izquierda: un líquido más o menos denso; Inicio y Fin: el cuerpo más "
                          "ligero y el más denso.");
}

void ArchimedesFigure::step(Axis axis, int steps)
{
    if (axis == Axis::Main)
        setMaterial(stepped(allMaterials, m_experiment.material(), steps));
    else
        setLiquid(stepped(allLiquids, m_experiment.liquid(), steps));
}

void ArchimedesFigure::stepToEnd(bool last)
{
    setMaterial(last ? allMaterials.back() : allMaterials.front());
}

bool ArchimedesFigure::isHandle(QPointF point) const
{
    return bodyRect().adjusted(-4, -4, 4, 4).contains(point);
}

void ArchimedesFigure::grab(QPointF point)
{
    m_grabPoint = point;
    m_grabbedMaterial = m_experiment.material();
    m_grabbedLiquid = m_experiment.liquid();
}

void ArchimedesFigure::dragTo(QPointF point)
{
    const QPointF moved = point - m_grabPoint;
    // Pushed down, the cube is made of something heavier; pulled sideways, the liquid changes
    // as the Right and Left keys change it.
    const Material material = stepped(allMaterials, m_grabbedMaterial,
                                      int(std::lround(moved.y() / materialDragStep)));
    const Liquid liquid
            = stepped(allLiquids, m_grabbedLiquid, int(std::lround(moved.x() / liquidDragStep)));
    const bool changes = material != m_experiment.material() || liquid != m_experiment.liquid();
    if (!changes)
        return;
    m_experiment.setMaterial(material);
    m_experiment.setLiquid(liquid);
    emit changed();
}

qreal ArchimedesFigure::surfaceLevel()
{
    return surface;
}

QRectF ArchimedesFigure::bodyRect() const
{
    const Immersion &immersion = m_experiment.immersion();
    const qreal top = immersion.outcome == Immersion::Outcome::Floats
                              ? surface - (1 - immersion.submergedShare) * side
                              : surface + sunkDepth;
    return QRectF(centreX - side / 2, top, side, side);
}

QPointF ArchimedesFigure::weightTail() const
{
    return bodyRect().center();
}

QPointF ArchimedesFigure::buoyancyTail() const
{
    // The centre of the part of the cube under the surface.
    const QRectF body = bodyRect();
    const qreal top = std::max(body.top(), surface);
    return QPointF(body.center().x(), (top + body.bottom()) / 2);
}

QLineF ArchimedesFigure::weightArrow() const
{
    const double share = m_experiment.arrowScale().share(m_experiment.immersion().weight);
    return QLineF(weightTail(), weightTail() + QPointF(0, fullArrow * share));
}

QLineF ArchimedesFigure::buoyancyArrow() const
{
    const double share = m_experiment.arrowScale().share(m_experiment.immersion().buoyancy);
    return QLineF(buoyancyTail(), buoyancyTail() - QPointF(0, fullArrow * share));
}

void ArchimedesFigure::paint(QPainter &painter) const
{
    paintBody(painter);
    paintLiquid(painter);
    paintTank(painter);
    paintScaleBar(painter);
    paintForces(painter);
    paintCaptions(painter);
}

void ArchimedesFigure::paintTank(QPainter &painter) const
{
    paintVesselWalls(painter, tank);
}

void ArchimedesFigure::paintBody(QPainter &painter) const
{
    paintMaterialBody(painter, bodyRect(), m_experiment.material(), QStringLiteral("1 L"));
}

// The liquid fills the tank up to the surface, over the part of the cube that it covers, which
// shows through it: the volume of liquid the cube displaces.
void ArchimedesFigure::paintLiquid(QPainter &painter) const
{
    const SubstanceLook look = lookOf(m_experiment.liquid());
    const QRectF liquid(tank.left(), surface, tank.width(), tank.bottom() - surface);
    const QRectF body = bodyRect();
    painter.save();
    painter.setPen(Qt::NoPen);
    QPainterPath around;
    around.addRect(liquid);
    QPainterPath cube;
    cube.addRect(body);
    QColor fill = look.fill;
    painter.setBrush(fill);
    painter.drawPath(around.subtracted(cube));
    fill.setAlphaF(0.45);
    painter.setBrush(fill);
    painter.drawRect(liquid.intersected(body));
    // The surface, up to the cube's sides where the cube breaks it.
    painter.setPen(QPen(look.edge, 1.4, Qt::SolidLine, Qt::FlatCap));
    if (body.top() < surface) {
        painter.drawLine(QPointF(liquid.left(), surface), QPointF(body.left(), surface));
        painter.drawLine(QPointF(body.right(), surface), QPointF(liquid.right(), surface));
    } else {
        painter.drawLine(QPointF(liquid.left(), surface), QPointF(liquid.right(), surface));
    }
    painter.restore();
}

void ArchimedesFigure::paintForces(QPainter &painter) const
{
    const Immersion &immersion = m_experiment.immersion();
    const QRectF body = bodyRect();
    const QPointF weightTo = weightArrow().p2();
    const QPointF thrustTo = buoyancyArrow().p2();
    // Both on the cube's axis, as a teacher draws them: the buoyancy over the weight where the
    // two run together (between the centre of the liquid displaced and the cube's centre), and
    // the weight's tail marked again over it.
    drawArrow(painter, weightArrow().p1(), weightTo, weightRed);
    drawArrow(painter, buoyancyArrow().p1(), thrustTo, thrustBlue);
    drawArrow(painter, weightTail(), weightTail(), weightRed); // a tail alone: the dot
    // Each value beside its arrow's head, outside the cube: the weight on the left, the
    // buoyancy on the right.
    drawLabel(painter, QPointF(body.left() - 4, std::max(weightTo.y() - 6, body.top() + 8)),
              Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("P = ") + newtonsText(immersion.weight), weightRed);
    drawLabel(painter, QPointF(body.right() + 4, std::min(thrustTo.y() + 6, body.bottom() - 8)),
              Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("E = ") + newtonsText(immersion.buoyancy), thrustBlue);
    if (immersion.outcome == Immersion::Outcome::Sinks) {
        // Marks of its way down beside the cube.
        painter.save();
        painter.setPen(QPen(softInk, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const qreal x : {body.left() - 9, body.right() + 9}) {
            for (const qreal y : {body.bottom() - 12, body.bottom() - 5}) {
                painter.drawPolyline(
                        QPolygonF{QPointF(x - 3, y - 2), QPointF(x, y + 1), QPointF(x + 3, y - 2)});
            }
        }
        painter.restore();
    }
}

void ArchimedesFigure::paintScaleBar(QPainter &painter) const
{
    const ArrowScale scale = m_experiment.arrowScale();
    const qreal length = fullArrow * scale.share(scale.bar);
    FigureMarks::drawScaleBar(painter, QPointF(tank.left() + 8, tank.top() + 14), length,
                              quantityText(scale.bar, scale.bar < 1 ? 1 : 0, QStringLiteral("N")));
}

void ArchimedesFigure::paintCaptions(QPainter &painter) const
{
    const Substance &body = substance(m_experiment.material());
    const Substance &liquid = substance(m_experiment.liquid());
    // The quantities that the arrow keys move: their marks, their names and their densities.
    FigureMarks::drawKeyRow(painter, tank.left() + 3, tank.right(), captionTop + 12, true,
                            capitalized(body.name), densityText(body.density));
    FigureMarks::drawKeyRow(painter, tank.left() + 3, tank.right(), captionTop + 34, false,
                            capitalized(liquid.name), densityText(liquid.density));
    const bool floats = m_experiment.immersion().outcome == Immersion::Outcome::Floats;
    drawText(painter, QPointF(Figure::cardSize.width() / 2, captionTop + 64), Qt::AlignCenter,
             m_experiment.outcomeLabel(), floats ? thrustBlue : weightRed, font(captionSize, true));
}
