// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VesselsFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

using namespace FigureStyle;
using namespace FigureMarks;

constexpr qreal perMetre = 1000; // design units: one to the millimetre

// The vessels: the top of the conduit below them (the vessels' positions along the conduit are
// measured from the card's left edge).
constexpr qreal vesselsBase = 124;
constexpr qreal heightMarkX = 18;
constexpr qreal vesselRowY = 147;
// grab() also tells the two drawings apart by it, so the vessels' surfaces must stay above it and
// the U tube's below.
constexpr qreal dividerY = 161;
// The U tube: the bottom of its arms' straight part (the bend is below), the inner sides of its
// arms and the bend's centre.
constexpr qreal armsBase = 268;
constexpr qreal leftArm = 32;
constexpr qreal rightArm = 68;
constexpr qreal bore = LiquidsInUTube::bore * perMetre;
// The middle between the arms, which gives both arcs one centre. With a bore of 20 it would be 60,
// the inner radius 8 and the outer 28, and 60 - 28 = 32 is again the left arm's outer side. The
// bore must stay under 68 - 32 = 36, or the inner radius is gone.
constexpr qreal bendCentre = (leftArm + bore + rightArm) / 2;
constexpr qreal bendInner = (rightArm - leftArm - bore) / 2;
constexpr qreal bendOuter = bendInner + bore;
constexpr qreal columnX = 110; // the U tube's quantities
constexpr qreal rightEdge = Figure::cardSize.width() - 8;
constexpr qreal lip = 3;
constexpr qreal handleReach = 6;

QString centimetres(double metres, int decimals)
{
    return quantityText(metres * 100, decimals, QStringLiteral("cm"));
}

QColor glassTint()
{
    QColor tint = glass;
    tint.setAlphaF(0.07);
    return tint;
}

qreal yOfHeight(double height, qreal base)
{
    // A height of 0.05 over a base at 124 gives 124 - 50 = 74. heightOfY() undoes exactly this,
    // and dragging relies on the two staying inverse.
    return base - height * perMetre;
}

double heightOfY(qreal y, qreal base)
{
    return (base - y) / perMetre;
}

// A vessel's inner sides at a height, in design units.
qreal leftSide(const VesselForm &vessel, double height)
{
    return (vessel.axisAt(height) - vessel.horizontalWidthAt(height) / 2) * perMetre;
}

qreal rightSide(const VesselForm &vessel, double height)
{
    return (vessel.axisAt(height) + vessel.horizontalWidthAt(height) / 2) * perMetre;
}

// The heights where a vessel's outline turns, from the conduit up to a height.
QList<double> cornersUpTo(const VesselForm &vessel, double top)
{
    QList<double> heights;
    // Corners strictly below the top are taken, then the top itself, so a top that falls on a
    // corner isn't listed twice. Corners at 0, 0.03 and 0.08 with a top of 0.05 give 0, 0.03,
    // 0.05. The profile must already rise in height, as nothing here sorts it.
    for (const VesselForm::Width &width : vessel.profile) {
        if (width.height < top)
            heights.append(width.height);
    }
    heights.append(top);
    return heights;
}

// One side of a vessel's wall, its glass outside the inside by half its width: from the rim
// down (or from the conduit up), with a lip at the rim.
void addSide(QPainterPath &path, const VesselForm &vessel, bool left, bool down)
{
    // The wall's line is centred half its width outside the inside, so that its inner face meets
    // the liquid's edge.
    const qreal outward = left ? -wallWidth / 2 : wallWidth / 2;
    QList<QPointF> points;
    const qreal rimY = yOfHeight(vessel.rim(), vesselsBase) - wallWidth / 2;
    const qreal rimX
            = (left ? leftSide(vessel, vessel.rim()) : rightSide(vessel, vessel.rim())) + outward;
    // The tip of the lip, at the same y as the rim's point after it, which makes the lip level.
    points.append(QPointF(rimX + (left ? -lip : lip), rimY));
    QList<double> heights = cornersUpTo(vessel, vessel.rim());
    // From the rim down to the conduit; the points are turned round again below when the side is
    // wanted upwards, so the lip comes last.
    std::reverse(heights.begin(), heights.end());
    for (const double height : heights) {
        const qreal x = (left ? leftSide(vessel, height) : rightSide(vessel, height)) + outward;
        // The exact comparison holds because cornersUpTo() puts the very value of rim() last in
        // its list.
        points.append(QPointF(x, height == vessel.rim() ? rimY : yOfHeight(height, vesselsBase)));
    }
    if (!down)
        std::reverse(points.begin(), points.end());
    for (const QPointF &point : std::as_const(points)) {
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
}

} // namespace

VesselsFigure::VesselsFigure(QObject *parent)
    : Figure(parent)
{ }

void VesselsFigure::setVolume(double volume)
{
    // The vessels' own setVolume() tells whether to announce a change; a false keeps the signal
    // from going out.
    if (m_vessels.setVolume(volume))
        emit changed();
}

void VesselsFigure::setOilColumn(double column)
{
    if (m_uTube.setOilColumn(column))
        emit changed();
}

QString VesselsFigure::subject() const
{
    return QStringLiteral("vasos comunicantes de distinta forma con el agua al mismo nivel, y un "
                          "tubo en U con agua y aceite");
}

QString VesselsFigure::description() const
{
    return inWords(m_vessels.description() + QLatin1Char(' ') + m_uTube.description());
}

QString VesselsFigure::keyHelp() const
{
    return QStringLiteral("Flechas arriba y abajo: añadir o quitar agua en los vasos; derecha e "
                          "izquierda: más o menos aceite en el tubo en U; Inicio y Fin: los vasos "
                          "casi vacíos y llenos.");
}

void VesselsFigure::step(Axis axis, int steps)
{
    if (axis == Axis::Main) {
        if (m_vessels.pour(steps))
            emit changed();
    } else {
        // setOilColumn() emits changed() by itself, so a second emit here would announce one step
        // twice. Negative steps take oil away.
        setOilColumn(m_uTube.oilColumn() + steps * LiquidsInUTube::pourStep);
    }
}

void VesselsFigure::stepToEnd(bool last)
{
    setVolume(last ? m_vessels.capacity() : m_vessels.leastVolume());
}

bool VesselsFigure::isHandle(QPointF point) const
{
    // Any of the vessels' surfaces will do, as they share one level. The area reaches 3 units past
    // each side and 6 above and below.
    for (const QLineF &surface : vesselSurfaces()) {
        if (point.x() >= surface.x1() - lip && point.x() <= surface.x2() + lip
            && std::abs(point.y() - surface.y1()) <= handleReach)
            return true;
    }
    // In the U tube the oil's side alone can be held: no test is made for the water's surface in
    // the right arm.
    return point.x() >= leftArm - lip && point.x() <= leftArm + bore + lip
           && std::abs(point.y() - leftArmTopY()) <= handleReach;
}

void VesselsFigure::grab(QPointF point)
{
    m_grabPoint = point;
    // Cleared first, so that a press away from the surfaces leaves Nothing held and the drags
    // after it do nothing.
    m_grabbed = Grabbed::Nothing;
    if (!isHandle(point))
        return;
    const bool onUTube = point.y() > dividerY;
    m_grabbed = onUTube ? Grabbed::UTube : Grabbed::Vessels;
    // The surface's own y at the press. dragTo() adds the mouse's movement to it, so the surface
    // doesn't jump to the pointer when it was taken a little off.
    m_grabbedY = onUTube ? leftArmTopY() : yOfHeight(m_vessels.level(), vesselsBase);
}

void VesselsFigure::dragTo(QPointF point)
{
    // The surface held follows the mouse up and down, to the nearest step.
    const qreal y = m_grabbedY + point.y() - m_grabPoint.y();
    // Each drawing's height counts from its own base, and its model turns that into the quantity
    // to set: a volume for the vessels, a column of oil for the tube.
    if (m_grabbed == Grabbed::Vessels)
        setVolume(m_vessels.volumeAtLevel(heightOfY(y, vesselsBase)));
    else if (m_grabbed == Grabbed::UTube)
        setOilColumn(LiquidsInUTube::columnForSurface(heightOfY(y, armsBase)));
}

QPolygonF VesselsFigure::vesselInside(int vessel, double height) const
{
    const VesselForm &form = m_vessels.vessels().at(vessel);
    // Left side upwards, then right side downwards, so the points go round the outline without
    // crossing. With the level as the height it is the water, with the rim the whole inside.
    const QList<double> heights = cornersUpTo(form, height);
    QPolygonF inside;
    for (const double at : heights)
        inside.append(QPointF(leftSide(form, at), yOfHeight(at, vesselsBase)));
    for (auto at = heights.crbegin(); at != heights.crend(); ++at)
        inside.append(QPointF(rightSide(form, *at), yOfHeight(*at, vesselsBase)));
    return inside;
}

QList<QLineF> VesselsFigure::vesselSurfaces() const
{
    const double level = m_vessels.level();
    // One y for all the lines: a single level serves every vessel, and just the sides differ.
    const qreal y = yOfHeight(level, vesselsBase);
    QList<QLineF> surfaces;
    for (const VesselForm &vessel : m_vessels.vessels())
        surfaces.append(QLineF(leftSide(vessel, level), y, rightSide(vessel, level), y));
    return surfaces;
}

qreal VesselsFigure::interfaceY() const
{
    return yOfHeight(m_uTube.interfaceHeight(), armsBase);
}

QLineF VesselsFigure::oilSurface() const
{
    const qreal y = yOfHeight(m_uTube.oilSurface(), armsBase);
    return QLineF(leftArm, y, leftArm + bore, y);
}

QLineF VesselsFigure::waterSurface() const
{
    const qreal y = yOfHeight(m_uTube.waterSurface(), armsBase);
    return QLineF(rightArm, y, rightArm + bore, y);
}

qreal VesselsFigure::leftArmTopY() const
{
    return oilSurface().y1();
}

void VesselsFigure::paint(QPainter &painter) const
{
    paintVessels(painter);
    paintVesselCaption(painter);
    painter.save();
    painter.setPen(QPen(paperEdge, hairline));
    painter.drawLine(QPointF(8, dividerY), QPointF(rightEdge, dividerY));
    painter.restore();
    paintUTube(painter);
    paintUTubeHeights(painter);
    paintUTubeCaptions(painter);
}

void VesselsFigure::paintVessels(QPainter &painter) const
{
    const QList<VesselForm> &vessels = m_vessels.vessels();
    const double level = m_vessels.level();
    const qreal levelY = yOfHeight(level, vesselsBase);
    // The conduit runs from the first vessel's left side to the last one's right, both at height
    // 0, so the list must be ordered from left to right and not be empty.
    const qreal conduitLeft = leftSide(vessels.first(), 0);
    const qreal conduitRight = rightSide(vessels.last(), 0);
    const qreal conduitBottom = vesselsBase + VesselsWithLiquid::conduitBore * perMetre;

    // One level across all of them, behind the glass.
    drawLevelLine(painter, heightMarkX, rightEdge, levelY);

    // A faint tint of glass inside each vessel, above the water too, so that the eye tells the
    // vessels from the room between them.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(glassTint());
    for (int i = 0; i < vessels.size(); ++i)
        painter.drawPolygon(vesselInside(i, vessels.at(i).rim()));
    painter.restore();

    const SubstanceLook water = lookOf(LiquidsInUTube::denser);
    QPainterPath liquid;
    // The conduit and the water in the vessels become one shape. Filled apart, neighbouring pieces
    // could show a seam where their smoothed edges meet.
    liquid.addRect(QRectF(QPointF(conduitLeft, vesselsBase), QPointF(conduitRight, conduitBottom)));
    for (int i = 0; i < vessels.size(); ++i) {
        QPainterPath inside;
        inside.addPolygon(vesselInside(i, level));
        liquid = liquid.united(inside);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(water.fill);
    painter.drawPath(liquid);
    painter.restore();
    for (const QLineF &surface : vesselSurfaces())
        drawSurface(painter, surface.p1(), surface.p2(), water.edge);

    paintVesselWalls(painter);
    // The level measured from the conduit, on the left of the wide vessel.
    painter.save();
    painter.setPen(QPen(softInk, hairline));
    painter.drawLine(QPointF(heightMarkX - 4, vesselsBase), QPointF(conduitLeft - 2, vesselsBase));
    painter.restore();
    drawHeightMark(painter, heightMarkX, vesselsBase, levelY, QStringLiteral("h"), Qt::AlignLeft);
}

void VesselsFigure::paintVesselWalls(QPainter &painter) const
{
    const QList<VesselForm> &vessels = m_vessels.vessels();
    const qreal half = wallWidth / 2;
    const qreal conduitLeft = leftSide(vessels.first(), 0) - half;
    const qreal conduitRight = rightSide(vessels.last(), 0) + half;
    const qreal conduitBottom = vesselsBase + VesselsWithLiquid::conduitBore * perMetre + half;
    constexpr qreal corner = 4;

    // The outer wall: down the first vessel's left side, along the conduit's bottom and up the
    // last vessel's right side.
    QPainterPath outer;
    addSide(outer, vessels.first(), true, true);
    outer.lineTo(conduitLeft, conduitBottom - corner);
    outer.quadTo(conduitLeft, conduitBottom, conduitLeft + corner, conduitBottom);
    outer.lineTo(conduitRight - corner, conduitBottom);
    outer.quadTo(conduitRight, conduitBottom, conduitRight, conduitBottom - corner);
    outer.lineTo(conduitRight, vesselsBase);
    // Built as a path of its own, from the conduit up, and joined by connectPath(), which draws on
    // from the current end instead of starting a new piece.
    QPainterPath lastSide;
    addSide(lastSide, vessels.last(), false, false);
    outer.connectPath(lastSide);
    drawWalls(painter, outer);

    // Between two vessels: down the right side of one, along the conduit's top, up the next.
    for (int i = 0; i + 1 < vessels.size(); ++i) {
        QPainterPath between;
        addSide(between, vessels.at(i), false, true);
        between.lineTo(leftSide(vessels.at(i + 1), 0) - half, vesselsBase - half);
        QPainterPath up;
        addSide(up, vessels.at(i + 1), true, false);
        between.connectPath(up);
        drawWalls(painter, between);
    }

    // Light along the wide vessel's left wall and the narrow tube's.
    painter.save();
    painter.setPen(QPen(glassShine, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Indices into the vessels, so there must be at least three. The light is a vertical line
    // placed by the side at height 0, which suits a left wall that is itself vertical.
    for (const int i : {0, 2}) {
        const VesselForm &vessel = vessels.at(i);
        const qreal x = leftSide(vessel, 0) + 2.5;
        painter.drawLine(QPointF(x, yOfHeight(vessel.rim(), vesselsBase) + 6),
                         QPointF(x, vesselsBase - 6));
    }
    painter.restore();
}

void VesselsFigure::paintVesselCaption(QPainter &painter) const
{
    // Cubic metres times 1e6 are millilitres: 0.00025 is shown as 250 mL.
    drawKeyRow(painter, 11, rightEdge, vesselRowY, true,
               QStringLiteral("Agua: ")
                       + quantityText(m_vessels.volume() * 1e6, 0, QStringLiteral("mL")),
               QStringLiteral("h = ") + centimetres(m_vessels.level(), 1));
}

void VesselsFigure::paintUTube(QPainter &painter) const
{
    const SubstanceLook water = lookOf(LiquidsInUTube::denser);
    const SubstanceLook oil = lookOf(LiquidsInUTube::lighter);
    const qreal interface = interfaceY();
    const QLineF oilTop = oilSurface();
    const QLineF waterTop = waterSurface();

    // The water: from the interface in the left arm, round the bend, up to its surface in the
    // right arm.
    const QRectF outerBend(bendCentre - bendOuter, armsBase - bendOuter, 2 * bendOuter,
                           2 * bendOuter);
    // Both squares are centred on the foot of the arms, so their leftmost and rightmost points
    // fall on the arms' sides and the arcs join the straight parts without a step.
    const QRectF innerBend(bendCentre - bendInner, armsBase - bendInner, 2 * bendInner,
                           2 * bendInner);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(glassTint());
    const qreal rimY = yOfHeight(LiquidsInUTube::armHeight, armsBase);
    // The tint covers the straight arms up to the rim and stops at the bend, which the water's
    // path fills.
    painter.drawRect(QRectF(QPointF(leftArm, rimY), QPointF(leftArm + bore, armsBase)));
    painter.drawRect(QRectF(QPointF(rightArm, rimY), QPointF(rightArm + bore, armsBase)));
    painter.restore();
    QPainterPath waterPath;
    waterPath.moveTo(leftArm, interface);
    waterPath.lineTo(leftArm, armsBase);
    // Qt counts angles anticlockwise from the right. From 180, a sweep of 180 passes the bottom
    // and ends on the right arm's outer side.
    waterPath.arcTo(outerBend, 180, 180);
    waterPath.lineTo(rightArm + bore, waterTop.y1());
    waterPath.lineTo(rightArm, waterTop.y1());
    waterPath.lineTo(rightArm, armsBase);
    // Back along the inner bend: from 0 a sweep of -180 goes clockwise, again by the bottom. A
    // positive sweep would go over the top and spoil the shape.
    waterPath.arcTo(innerBend, 0, -180);
    waterPath.lineTo(leftArm + bore, interface);
    waterPath.closeSubpath();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(water.fill);
    painter.drawPath(waterPath);
    painter.setBrush(oil.fill);
    painter.drawRect(QRectF(QPointF(leftArm, oilTop.y1()), QPointF(leftArm + bore, interface)));
    painter.restore();
    drawSurface(painter, waterTop.p1(), waterTop.p2(), water.edge);
    if (m_uTube.oilColumn() > 0) {
        drawSurface(painter, oilTop.p1(), oilTop.p2(), oil.edge);
        drawSurface(painter, QPointF(leftArm, interface), QPointF(leftArm + bore, interface),
                    oil.edge);
    }
    paintUTubeWalls(painter);
}

void VesselsFigure::paintUTubeWalls(QPainter &painter) const
{
    const qreal half = wallWidth / 2;
    const qreal rimY = yOfHeight(LiquidsInUTube::armHeight, armsBase) - half;
    // The lines lie half a wall outside the bore: the outer bend's radius grows by that and the
    // inner one's shrinks, so the bore keeps its width round the bend.
    const qreal outerRadius = bendOuter + half;
    const qreal innerRadius = bendInner - half;
    QPainterPath outer;
    outer.moveTo(leftArm - half - lip, rimY);
    outer.lineTo(leftArm - half, rimY);
    outer.lineTo(leftArm - half, armsBase);
    outer.arcTo(QRectF(bendCentre - outerRadius, armsBase - outerRadius, 2 * outerRadius,
                       2 * outerRadius),
                180, 180);
    outer.lineTo(rightArm + bore + half, rimY);
    outer.lineTo(rightArm + bore + half + lip, rimY);
    drawWalls(painter, outer);
    // The glass between the arms, drawn like the outer wall from left to right; here the lips
    // point at one another across the gap.
    QPainterPath inner;
    inner.moveTo(leftArm + bore + half + lip, rimY);
    inner.lineTo(leftArm + bore + half, rimY);
    inner.lineTo(leftArm + bore + half, armsBase);
    inner.arcTo(QRectF(bendCentre - innerRadius, armsBase - innerRadius, 2 * innerRadius,
                       2 * innerRadius),
                180, 180);
    inner.lineTo(rightArm - half, rimY);
    inner.lineTo(rightArm - half - lip, rimY);
    drawWalls(painter, inner);
    painter.save();
    painter.setPen(QPen(glassShine, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {leftArm + 2.5, rightArm + 2.5})
        painter.drawLine(QPointF(x, rimY + 6), QPointF(x, armsBase - 4));
    painter.restore();
}

// The heights above the interface, h1 of the oil on the left and h2 of the water on the right,
// with the interface's level across both arms.
void VesselsFigure::paintUTubeHeights(QPainter &painter) const
{
    const qreal interface = interfaceY();
    const QLineF oilTop = oilSurface();
    const QLineF waterTop = waterSurface();
    const qreal h1X = leftArm - 8;
    const qreal h2X = rightArm + bore + 8;
    drawLevelLine(painter, h1X - 3, h2X + 3, interface);
    if (m_uTube.oilColumn() <= 0)
        return;
    drawLevelLine(painter, h1X - 3, leftArm, oilTop.y1());
    drawLevelLine(painter, rightArm + bore, h2X + 3, waterTop.y1());
    // Both marks start from the interface, since below it there is the same water in both arms and
    // the pressures match at that height. The columns above it are what balance.
    drawHeightMark(painter, h1X, interface, oilTop.y1(), QStringLiteral("h1"), Qt::AlignLeft);
    drawHeightMark(painter, h2X, interface, waterTop.y1(), QStringLiteral("h2"), Qt::AlignRight);
}

void VesselsFigure::paintUTubeCaptions(QPainter &painter) const
{
    const Substance &oil = substance(LiquidsInUTube::lighter);
    const Substance &water = substance(LiquidsInUTube::denser);
    const UTubeBalance &balance = m_uTube.balance();
    const auto swatch = [&painter](qreal y, const SubstanceLook &look) {
        painter.save();
        painter.setPen(QPen(look.edge, outlineWidth));
        painter.setBrush(look.fill);
        painter.drawRect(QRectF(columnX, y - 4, 8, 8));
        painter.restore();
    };
    const auto name = [&painter](qreal y, const QString &text) {
        drawText(painter, QPointF(columnX + 12, y), Qt::AlignLeft | Qt::AlignVCenter, text, ink,
                 font(captionSize, true));
    };
    const auto value = [&painter](qreal y, const QString &text, const QColor &colour) {
        drawText(painter, QPointF(columnX + 12, y), Qt::AlignLeft | Qt::AlignVCenter, text, colour,
                 font(labelSize));
    };
    drawKeyMark(painter, QPointF(columnX - 4, 182), Qt::Key_Left);
    drawKeyMark(painter, QPointF(columnX + 3, 182), Qt::Key_Right);
    name(182, QStringLiteral("Aceite"));
    swatch(200, lookOf(LiquidsInUTube::lighter));
    value(214, QStringLiteral("d1 = ") + densityText(oil.density), softInk);
    name(236, QStringLiteral("Agua"));
    swatch(254, lookOf(LiquidsInUTube::denser));
    value(268, QStringLiteral("d2 = ") + densityText(water.density), softInk);
    // Rows 200 and 254 are left blank until here, and one of the two cases fills them; the return
    // keeps the heights from being written over these words.
    if (m_uTube.oilColumn() <= 0) {
        // Without oil there is no interface to measure from: one liquid, one level.
        value(200, QStringLiteral("sin verter"), ink);
        value(254, QStringLiteral("igual en ambas"), ink);
        drawText(painter, QPointF(columnX, 292), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("Un solo nivel"), thrustBlue, font(captionSize, true));
        return;
    }
    // The heights of balanced columns stand inversely to the densities: 10 cm of a liquid of 900
    // balance 9 cm of one of 1000, and 10/9 = 1000/900.
    value(200, QStringLiteral("h1 = ") + centimetres(balance.lighterHeight, 2), ink);
    value(254, QStringLiteral("h2 = ") + centimetres(balance.denserHeight, 2), ink);
    drawText(painter, QPointF(columnX, 292), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("h1/h2 = d2/d1"), thrustBlue, font(captionSize, true));
}
