// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PressFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using namespace FigureStyle;

// The card's layout, in design units. The pushed piston's cylinder stands on the left, the
// other's on the right; each bore is at most as wide as its side of the card allows.
constexpr qreal leftCentre = 46;
constexpr qreal rightCentre = 154;
constexpr qreal widestLeftBore = 64;
constexpr qreal widestRightBore = 92;
constexpr qreal narrowestBore = 6; // a piston of a far smaller area still shows
constexpr qreal rim = 88; // the cylinders' open tops
constexpr qreal rest = 128; // the pistons' faces with no push
constexpr qreal conduitTop = 172;
constexpr qreal conduitBottom = 192;
constexpr qreal pistonThickness = 10;
constexpr qreal fullArrow = 80;
constexpr qreal calculationStroke = 24; // the larger move of the calculator's pistons
constexpr qreal captionTop = 216;
constexpr qreal margin = 8;

// The diameter of a circle of that area.
double diameter(double area)
{
    return 2 * std::sqrt(std::abs(area) / std::numbers::pi);
}

// A label centred above a point, kept within [left, right] of the card.
void labelAbove(QPainter &painter, QPointF point, const QString &text, const QColor &colour,
                qreal left, qreal right)
{
    const QFont labelFont = font(labelSize);
    const qreal half = QFontMetricsF(labelFont).horizontalAdvance(text) / 2 + 2;
    const qreal x = std::clamp(point.x(), left + half, std::max(left + half, right - half));
    drawLabel(painter, QPointF(x, point.y()), Qt::AlignHCenter | Qt::AlignBottom, text, colour,
              labelFont);
}

// Two strokes across an arrow's shaft where it is cut: it is longer than drawn.
void paintCut(QPainter &painter, const QLineF &arrow, const QColor &colour)
{
    const QPointF middle = arrow.pointAt(0.45);
    const QPointF along = (arrow.p2() - arrow.p1()) / arrow.length();
    const QPointF across(-along.y(), along.x());
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(paper);
    const QPointF slant = across * 6 + along * 2.5;
    painter.drawPolygon(QPolygonF{middle - slant - along * 2, middle + slant - along * 2,
                                  middle + slant + along * 2, middle - slant + along * 2});
    painter.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
    for (const qreal offset : {-2.0, 2.0})
        painter.drawLine(middle - slant + along * offset, middle + slant + along * offset);
    painter.restore();
}

} // namespace

PressFigure::PressFigure(QObject *parent)
    : Figure(parent)
{ }

void PressFigure::emitIf(bool changed)
{
    if (changed)
        emit this->changed();
}

void PressFigure::setPush(double newtons)
{
    emitIf(m_press.setPush(newtons));
}

void PressFigure::setLargeArea(double squareCentimetres)
{
    emitIf(m_press.setLargeArea(squareCentimetres));
}

void PressFigure::showCalculation(const PressValues &values)
{
    emitIf(m_press.showCalculation(values));
}

QString PressFigure::subject() const
{
    return QStringLiteral("una prensa hidráulica, con sus dos émbolos, sus superficies y sus "
                          "fuerzas");
}

QString PressFigure::description() const
{
    return inWords(m_press.description());
}

QString PressFigure::keyHelp() const
{
    return QStringLiteral("Flechas arriba y abajo: más o menos fuerza sobre el émbolo menor; "
                          "derecha e izquierda: un émbolo mayor de más o menos superficie; Inicio "
                          "y Fin: ninguna fuerza y la mayor.");
}

void PressFigure::step(Axis axis, int steps)
{
    if (axis == Axis::Main)
        setPush(m_press.push() + steps * PistonPress::pushStep);
    else
        setLargeArea(m_press.largeArea() + steps * PistonPress::largeAreaStep);
}

void PressFigure::stepToEnd(bool last)
{
    setPush(last ? PistonPress::largestPush : 0);
}

bool PressFigure::isHandle(QPointF point) const
{
    return pistonRect(1).adjusted(-4, -6, 4, 4).contains(point);
}

void PressFigure::grab(QPointF point)
{
    m_grabPoint = point;
    m_grabbedPush = m_press.push();
}

void PressFigure::dragTo(QPointF point)
{
    // Down pushes harder, a push step at a time.
    const long steps = std::lround((point.y() - m_grabPoint.y()) / PressFigure::dragStep);
    setPush(m_grabbedPush + double(steps) * PistonPress::pushStep);
}

qreal PressFigure::restLevel()
{
    return rest;
}

// One scale of lengths for the bores (and the student's strokes): the student's press keeps the
// scale of its largest piston, so that a larger area is seen to be larger; the calculator's
// values are scaled to fit.
qreal PressFigure::unitsPerCentimetre() const
{
    if (!m_press.fromCalculator())
        return widestRightBore / diameter(PistonPress::largestLargeArea);
    const PressValues &values = m_press.values();
    return std::min(widestLeftBore / diameter(values.s1), widestRightBore / diameter(values.s2));
}

qreal PressFigure::boreWidth(int calculatorIndex) const
{
    const PressValues &values = m_press.values();
    const double area = calculatorIndex == 1 ? values.s1 : values.s2;
    const qreal widest = calculatorIndex == 1 ? widestLeftBore : widestRightBore;
    return std::clamp(qreal(diameter(area) * unitsPerCentimetre()), narrowestBore, widest);
}

qreal PressFigure::centreX(int calculatorIndex) const
{
    return calculatorIndex == 1 ? leftCentre : rightCentre;
}

// The student's press is shown moved by its fixed stroke when pushed, the calculator's pistons by
// a fixed stroke of the drawing, in the ratio of their areas, and not at all for negative
// values.
qreal PressFigure::drawnDescent() const
{
    if (const std::optional<double> descent = m_press.descent())
        return *descent * unitsPerCentimetre();
    if (m_press.hasNegativeValue())
        return 0;
    const double ratio = m_press.riseRatio();
    return ratio <= 1 ? calculationStroke : calculationStroke / ratio;
}

qreal PressFigure::drawnRise() const
{
    if (const std::optional<double> rise = m_press.rise())
        return *rise * unitsPerCentimetre();
    if (m_press.hasNegativeValue())
        return 0;
    return drawnDescent() * m_press.riseRatio();
}

QRectF PressFigure::pistonRect(int calculatorIndex) const
{
    const qreal face = calculatorIndex == 1 ? rest + drawnDescent() : rest - drawnRise();
    const qreal width = boreWidth(calculatorIndex) - 1;
    return QRectF(centreX(calculatorIndex) - width / 2, face - pistonThickness, width,
                  pistonThickness);
}

// Each force acts on its piston's top: a push down comes onto it from above, a pull up (and the
// liquid's push on the other piston) leaves it upwards.
PressFigure::ForceArrow PressFigure::forceArrow(int calculatorIndex) const
{
    const PressValues &values = m_press.values();
    const double force = calculatorIndex == 1 ? values.f1 : values.f2;
    const ArrowScale scale = m_press.arrowScale();
    const double share = scale.share(std::abs(force));
    const qreal length = fullArrow * std::min(share, 1.0);
    const QPointF top(centreX(calculatorIndex), pistonRect(calculatorIndex).top());
    const QPointF above = top - QPointF(0, length);
    // The pushed piston is pushed down by a positive force; the other is lifted by one.
    const bool down = calculatorIndex == 1 ? force > 0 : force < 0;
    return ForceArrow{down ? QLineF(above, top) : QLineF(top, above), share > 1 + 1e-9};
}

void PressFigure::paint(QPainter &painter) const
{
    paintLiquid(painter);
    paintPistons(painter);
    paintVessel(painter);
    paintStrokes(painter);
    paintScaleBar(painter);
    paintForces(painter);
    paintLabels(painter);
    paintCaptions(painter);
}

// The liquid fills the conduit and each cylinder up to its piston's face.
void PressFigure::paintLiquid(QPainter &painter) const
{
    const SubstanceLook look = lookOf(Liquid::Aceite);
    const qreal leftOuter = leftCentre - boreWidth(1) / 2;
    const qreal leftInner = leftCentre + boreWidth(1) / 2;
    const qreal rightInner = rightCentre - boreWidth(2) / 2;
    const qreal rightOuter = rightCentre + boreWidth(2) / 2;
    const QPolygonF liquid{QPointF(leftOuter, pistonRect(1).bottom()),
                           QPointF(leftInner, pistonRect(1).bottom()),
                           QPointF(leftInner, conduitTop),
                           QPointF(rightInner, conduitTop),
                           QPointF(rightInner, pistonRect(2).bottom()),
                           QPointF(rightOuter, pistonRect(2).bottom()),
                           QPointF(rightOuter, conduitBottom),
                           QPointF(leftOuter, conduitBottom)};
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    painter.drawPolygon(liquid);
    painter.restore();
}

// The walls: both cylinders down into the conduit that joins them.
void PressFigure::paintVessel(QPainter &painter) const
{
    const qreal wall = wallWidth / 2;
    const qreal leftOuter = leftCentre - boreWidth(1) / 2 - wall;
    const qreal leftInner = leftCentre + boreWidth(1) / 2 + wall;
    const qreal rightInner = rightCentre - boreWidth(2) / 2 - wall;
    const qreal rightOuter = rightCentre + boreWidth(2) / 2 + wall;
    QPainterPath walls;
    walls.moveTo(leftOuter - 3, rim); // a lip at each rim
    walls.lineTo(leftOuter, rim);
    walls.lineTo(leftOuter, conduitBottom + wall - 4);
    walls.quadTo(leftOuter, conduitBottom + wall, leftOuter + 4, conduitBottom + wall);
    walls.lineTo(rightOuter - 4, conduitBottom + wall);
    walls.quadTo(rightOuter, conduitBottom + wall, rightOuter, conduitBottom + wall - 4);
    walls.lineTo(rightOuter, rim);
    walls.lineTo(rightOuter + 3, rim);
    walls.moveTo(leftInner + 3, rim);
    walls.lineTo(leftInner, rim);
    walls.lineTo(leftInner, conduitTop - wall);
    walls.lineTo(rightInner, conduitTop - wall);
    walls.lineTo(rightInner, rim);
    walls.lineTo(rightInner - 3, rim);
    FigureMarks::drawWalls(painter, walls);
}

void PressFigure::paintPistons(QPainter &painter) const
{
    const SubstanceLook metal = lookOf(Material::Aluminio);
    painter.save();
    // Where the faces stood with no push, when they have moved.
    if (drawnDescent() > 0.5) {
        for (const int piston : {1, 2}) {
            const qreal half = boreWidth(piston) / 2 + 5;
            FigureMarks::drawLevelLine(painter, centreX(piston) - half, centreX(piston) + half,
                                       rest);
        }
    }
    for (const int piston : {1, 2}) {
        const QRectF plate = pistonRect(piston);
        painter.setPen(QPen(metal.edge, outlineWidth));
        painter.setBrush(metal.fill);
        painter.drawRoundedRect(plate, 1.5, 1.5);
        painter.setPen(QPen(metal.fill.lighter(115), 1.4, Qt::SolidLine, Qt::RoundCap));
        if (plate.width() > 6)
            painter.drawLine(plate.topLeft() + QPointF(2.5, 2.5),
                             plate.topRight() + QPointF(-2.5, 2.5));
    }
    painter.restore();
}

// The student's strokes, marked between the cylinders: d2 the smaller piston's way down, d1 the
// larger's way up, from where the faces stood with no push.
void PressFigure::paintStrokes(QPainter &painter) const
{
    if (m_press.descent().value_or(0) <= 0)
        return;
    const qreal wall = wallWidth / 2;
    const qreal downX = leftCentre + boreWidth(1) / 2 + wall + 6;
    const qreal upX = rightCentre - boreWidth(2) / 2 - wall - 6;
    const auto mark = [&painter](qreal x, qreal from, qreal to) {
        painter.drawLine(QPointF(x, from), QPointF(x, to));
        for (const qreal y : {from, to})
            painter.drawLine(QPointF(x - 2.5, y), QPointF(x + 2.5, y));
    };
    painter.save();
    painter.setPen(QPen(softInk, hairline * 1.5, Qt::SolidLine, Qt::FlatCap));
    mark(downX, rest, rest + drawnDescent());
    mark(upX, rest - drawnRise(), rest);
    painter.restore();
    // Each name beside its mark, d2 below the level of no push and d1 above it, so that the two
    // stay apart where the cylinders stand close.
    const qreal apart = 9;
    drawText(painter, QPointF(downX + 4, std::max(rest + drawnDescent() / 2, rest + apart)),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("d2"), softInk, font(hintSize));
    drawText(painter, QPointF(upX - 4, std::min(rest - drawnRise() / 2, rest - apart)),
             Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("d1"), softInk, font(hintSize));
}

void PressFigure::paintForces(QPainter &painter) const
{
    paintForce(painter, 1);
    paintForce(painter, 2);
}

void PressFigure::paintForce(QPainter &painter, int calculatorIndex) const
{
    const ForceArrow arrow = forceArrow(calculatorIndex);
    // The push on the piston on the left in the red of the forces applied, the liquid's on the
    // other in the blue of the liquid's forces.
    const QColor colour = calculatorIndex == 1 ? weightRed : thrustBlue;
    const QPointF top(centreX(calculatorIndex), pistonRect(calculatorIndex).top());
    if (arrow.line.length() > 0) {
        if (arrow.line.p2() == top)
            drawArrow(painter, arrow.line.p1(), arrow.line.p2(), colour, false);
        else
            drawArrow(painter, arrow.line.p1(), arrow.line.p2(), colour);
        if (arrow.cut)
            paintCut(painter, arrow.line, colour);
    }
    // Above the arrow, and above the cylinder's rim when the arrow ends inside it.
    const qreal upper = std::min({arrow.line.p1().y(), arrow.line.p2().y(), rim});
    const bool left = calculatorIndex == 1;
    labelAbove(painter, QPointF(centreX(calculatorIndex), upper - 3),
               m_press.forceLabel(calculatorIndex), colour, left ? margin : 106,
               left ? 102 : Figure::cardSize.width() - margin);
}

void PressFigure::paintScaleBar(QPainter &painter) const
{
    if (m_press.values().f1 == 0 && m_press.values().f2 == 0)
        return; // no arrow to give a scale to
    const ArrowScale scale = m_press.arrowScale();
    const qreal length = fullArrow * scale.share(scale.bar);
    const QPointF from(margin + 6, 16);
    const QPointF to = from + QPointF(length, 0);
    painter.save();
    painter.setPen(QPen(softInk, hairline * 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.drawLine(from - QPointF(0, 3), from + QPointF(0, 3));
    painter.drawLine(to - QPointF(0, 3), to + QPointF(0, 3));
    painter.restore();
    drawLabel(painter, QPointF(to.x() + 4, to.y()), Qt::AlignLeft | Qt::AlignVCenter,
              m_press.forceText(scale.bar), softInk, font(hintSize));
}

// The areas under the cylinders, the pressure in the conduit, where it is the same throughout.
void PressFigure::paintLabels(QPainter &painter) const
{
    const QFont labelFont = font(labelSize);
    for (const int piston : {1, 2}) {
        const QString text = m_press.areaLabel(piston);
        const qreal half = QFontMetricsF(labelFont).horizontalAdvance(text) / 2;
        const bool left = piston == 1;
        const qreal low = left ? margin : 106;
        const qreal high = left ? 102 : Figure::cardSize.width() - margin;
        const qreal x = std::clamp(centreX(piston), low + half, std::max(low + half, high - half));
        drawText(painter, QPointF(x, conduitBottom + 4), Qt::AlignHCenter | Qt::AlignTop, text, ink,
                 labelFont);
    }
    drawLabel(painter, QPointF((leftCentre + rightCentre) / 2, (conduitTop + conduitBottom) / 2),
              Qt::AlignCenter, m_press.pressureLabel(), ink, labelFont);
}

void PressFigure::paintCaptions(QPainter &painter) const
{
    const qreal left = margin + 8;
    const qreal right = Figure::cardSize.width() - margin - 4;
    const qreal middle = Figure::cardSize.width() / 2;
    if (m_press.fromCalculator()) {
        drawText(painter, QPointF(middle, captionTop + 20), Qt::AlignCenter,
                 QStringLiteral("Valores de la calculadora"), ink, font(captionSize, true));
        drawText(painter, QPointF(middle, captionTop + 39), Qt::AlignCenter,
                 m_press.numberingNote(), softInk, font(labelSize));
    } else {
        FigureMarks::drawKeyRow(painter, left + 3, right, captionTop + 12, true,
                                QStringLiteral("Fuerza F2"),
                                shortQuantityText(m_press.values().f1, QStringLiteral("N")));
        FigureMarks::drawKeyRow(painter, left + 3, right, captionTop + 34, false,
                                QStringLiteral("Superficie S1"),
                                shortQuantityText(m_press.values().s2, QStringLiteral("cm²")));
    }
    if (const std::optional<double> descent = m_press.descent(); descent && *descent > 0) {
        drawText(painter, QPointF(middle, captionTop + 53), Qt::AlignCenter, m_press.strokeLabel(),
                 softInk, font(labelSize));
        drawText(painter, QPointF(middle, captionTop + 68), Qt::AlignCenter, m_press.volumeLabel(),
                 softInk, font(labelSize));
    }
    drawText(painter, QPointF(middle, captionTop + 86), Qt::AlignCenter, m_press.ratioLabel(),
             thrustBlue, font(captionSize, true));
}
