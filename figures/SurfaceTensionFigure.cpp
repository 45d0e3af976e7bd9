// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SurfaceTensionFigure.h"

#include "FigureMarks.h"
#include "FigureStyle.h"
#include "QuantityText.h"
#include "SpokenForm.h"
#include "SubstanceLook.h"
#include "SurfaceTension.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

using namespace FigureStyle;

// The card's layout, in design units.
constexpr QRectF closeUp(16, 16, 188, 118); // the molecules
constexpr qreal surfaceLine = 42; // of the molecules' view
constexpr qreal spacing = 25; // between neighbouring molecules
constexpr qreal moleculeRadius = 7;
// The distance to a neighbour's rim, 25 - 7 = 18, so an arrow from one centre ends where the next
// molecule begins.
constexpr qreal pullLength = 18;
// Must have neighbours on all sides in the grid of molecules(), for its pulls to cancel. Here they
// are two in row 3, two in row 2 and two in row 4.
constexpr QPoint insideIndex(1, 3); // column, row of the molecule inside
// Row 0 has nothing above it: the neighbours are columns 4 and 6 beside it and two molecules of
// row 1 below.
constexpr QPoint surfaceIndex(5, 0);

constexpr QRectF needleView(16, 160, 188, 96);
constexpr qreal level = 196; // the surface far from the needle
constexpr qreal perMillimetre = 30; // the needle's view is this much larger than life
constexpr qreal contactBelowCentre = 20; // degrees round the needle from its side
constexpr qreal fullArrow = 60; // the larger force's arrow: a pull of the surface
constexpr qreal captionTop = 268;

qreal rowHeight()
{
    // The height of an equilateral triangle of side 25, about 21.65, which leaves a molecule as
    // far from its neighbours in the next row as from those beside it.
    return spacing * std::sqrt(3.0) / 2;
}

// Rows of molecules in the closest packing, every other row shifted by half a spacing.
QPointF moleculeAt(int column, int row)
{
    const qreal shift = row % 2 ? spacing / 2 : 0;
    return QPointF(closeUp.left() + 7 + shift + column * spacing,
                   surfaceLine + moleculeRadius + 1 + row * rowHeight());
}

qreal radians(qreal degrees)
{
    return degrees * std::numbers::pi / 180;
}

// A pull between molecules: a thin arrow with a small head.
void paintPull(QPainter &painter, const QLineF &pull, const QColor &colour)
{
    // A unit vector, so the pull must have some length; those from pullsOn() measure 18 units.
    const QPointF along = (pull.p2() - pull.p1()) / pull.length();
    const QPointF across(-along.y(), along.x());
    const QPointF base = pull.p2() - along * 4.5;
    painter.save();
    painter.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(pull.p1(), base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{pull.p2(), base + across * 2.4, base - across * 2.4});
    painter.restore();
}

QPointF contactPoint(bool right)
{
    const qreal angle = radians(contactBelowCentre);
    const qreal r = SurfaceTensionFigure::needleRadius();
    const QPointF centre = SurfaceTensionFigure::needleCentre();
    // y grows downwards on the card, so adding r sin 20° places the contact below the centre. The
    // two sides mirror each other in x.
    return centre + QPointF((right ? 1 : -1) * r * std::cos(angle), r * std::sin(angle));
}

qreal forceScale()
{
    // Units of length per unit of force, shared by weightArrow() and tensionArrow() so that their
    // lengths can be compared. The edge force must not be zero.
    return fullArrow / SurfaceTension::edgeForce();
}

} // namespace

QString SurfaceTensionFigure::subject() const
{
    return QStringLiteral("las moléculas de la superficie atraídas hacia dentro y una aguja "
                          "sostenida por la superficie del agua");
}

QString SurfaceTensionFigure::description() const
{
    return inWords(SurfaceTension::description());
}

qreal SurfaceTensionFigure::moleculeSurface()
{
    return surfaceLine;
}

QList<QPointF> SurfaceTensionFigure::molecules()
{
    QList<QPointF> all;
    // The bounds go by a molecule's rim, so the ones cut by the window's edge are kept: row 4 has
    // its centre at about 136.6, below the bottom at 134, but its top at 129.6 still shows. The
    // inside molecule needs that row for its lower neighbours.
    for (int row = 0; moleculeAt(0, row).y() - moleculeRadius < closeUp.bottom(); ++row) {
        for (int column = 0; moleculeAt(column, row).x() - moleculeRadius < closeUp.right();
             ++column)
            all.append(moleculeAt(column, row));
    }
    return all;
}

QPointF SurfaceTensionFigure::insideMolecule()
{
    return moleculeAt(insideIndex.x(), insideIndex.y());
}

QPointF SurfaceTensionFigure::surfaceMolecule()
{
    return moleculeAt(surfaceIndex.x(), surfaceIndex.y());
}

// Each neighbour pulls the molecule towards itself, all alike: an arrow from its centre
// towards each molecule next to it.
QList<QLineF> SurfaceTensionFigure::pullsOn(QPointF molecule)
{
    QList<QLineF> pulls;
    for (const QPointF other : molecules()) {
        const QLineF between(molecule, other);
        // The first test leaves out the molecule itself. The second takes the nearest ones, at 25
        // units, with 1% of room for rounding; the next nearest are at about 43.3 and stay out.
        if (between.length() > 0 && between.length() < spacing * 1.01) {
            QLineF pull = between;
            pull.setLength(pullLength);
            pulls.append(pull);
        }
    }
    return pulls;
}

QLineF SurfaceTensionFigure::netPull()
{
    const QPointF from = surfaceMolecule();
    QPointF sum;
    // Sideways the pulls cancel. The two from row 1 add up to about 2 * 18 * 0.866 = 31.2 units
    // straight down.
    for (const QLineF &pull : pullsOn(from))
        sum += pull.p2() - pull.p1();
    return QLineF(from, from + sum);
}

QPointF SurfaceTensionFigure::needleCentre()
{
    // The surface meets the needle at the depth it has where its slope is the edge's. The centre
    // lies above that contact by r sin 20°, so contactPoint(), which goes back down by the same
    // amount, lands at that depth again.
    const qreal depth = SurfaceTension::surfaceAt(SurfaceTension::edgeSlope()).depth;
    return QPointF(needleView.center().x(),
                   level + depth * 1000 * perMillimetre
                           - needleRadius() * std::sin(radians(contactBelowCentre)));
}

qreal SurfaceTensionFigure::needleRadius()
{
    return SurfaceTension::needleDiameter / 2 * 1000 * perMillimetre;
}

qreal SurfaceTensionFigure::farLevel()
{
    return level;
}

// From the left edge of the view to the needle, and from the needle to the right edge: each
// side as the surface rises from the needle's edge to its level far away.
QPolygonF SurfaceTensionFigure::waterSurface()
{
    const qreal slope = SurfaceTension::edgeSlope();
    const auto side = [slope](bool right) {
        QPolygonF points;
        const QPointF contact = contactPoint(right);
        const qreal edge = right ? needleView.right() : needleView.left();
        // The curve is followed by its slope, cut by 8% a step, rather than by x. The loop ends
        // only when x passes the view's edge, so point.distance must keep growing as the slope
        // falls towards zero.
        for (qreal s = slope;; s *= 0.92) {
            const SurfaceTension::SurfacePoint point = SurfaceTension::surfaceAt(s);
            const qreal x = contact.x() + (right ? 1 : -1) * point.distance * 1000 * perMillimetre;
            const qreal y = level + point.depth * 1000 * perMillimetre;
            const bool past = right ? x >= edge : x <= edge;
            // The last point keeps the height of its sample but is pulled back to the edge, so
            // that the water fills the view exactly to its side.
            points.append(QPointF(past ? edge : x, y));
            if (past)
                break;
        }
        return points;
    };
    // side() runs outwards from the needle, so the left half is turned round to give one line from
    // left to right. The straight piece joining the two contacts is hidden once the needle is
    // painted over it.
    QPolygonF surface = side(false);
    std::reverse(surface.begin(), surface.end());
    return surface + side(true);
}

QLineF SurfaceTensionFigure::weightArrow()
{
    const QPointF centre = needleCentre();
    return QLineF(centre, centre + QPointF(0, SurfaceTension::needleWeight() * forceScale()));
}

// The pull of the surface along one edge, along the surface where it meets the needle.
QLineF SurfaceTensionFigure::tensionArrow(bool right)
{
    const qreal slope = SurfaceTension::edgeSlope();
    const QPointF from = contactPoint(right);
    // A unit vector outwards and up, up being negative y. Times the force and its scale it comes
    // to 60 units on either side.
    const QPointF along((right ? 1 : -1) * std::cos(slope), -std::sin(slope));
    return QLineF(from, from + along * SurfaceTension::edgeForce() * forceScale());
}

void SurfaceTensionFigure::paint(QPainter &painter) const
{
    paintMolecules(painter);
    paintNeedle(painter);
    paintCaptions(painter);
}

void SurfaceTensionFigure::paintMolecules(QPainter &painter) const
{
    const SubstanceLook water = lookOf(Liquid::Agua);
    painter.save();
    QPainterPath window;
    window.addRoundedRect(closeUp, 4, 4);
    // Molecules and arrows are cut at the rounded window; the restore further down lifts the clip,
    // so the frame's line is drawn at its full width.
    painter.setClipPath(window);
    painter.fillRect(
            QRectF(closeUp.left(), surfaceLine, closeUp.width(), closeUp.bottom() - surfaceLine),
            water.fill);
    FigureMarks::drawSurface(painter, QPointF(closeUp.left(), surfaceLine),
                             QPointF(closeUp.right(), surfaceLine), water.edge);
    const QPointF inside = insideMolecule();
    const QPointF atSurface = surfaceMolecule();
    for (const QPointF molecule : molecules()) {
        // The comparison works because molecules() and the two marked points get their coordinates
        // from moleculeAt() with the same indices.
        const bool marked = molecule == inside || molecule == atSurface;
        painter.setPen(QPen(marked ? ink : water.edge, marked ? 1.2 : 0.8));
        painter.setBrush(marked ? QColor(0x9F, 0xC1, 0xE0) : QColor(0xE6, 0xF0, 0xF8));
        painter.drawEllipse(molecule, moleculeRadius, moleculeRadius);
    }
    // A second pass, after all the molecules, since a neighbour painted later would run its rim
    // over an arrow's tip.
    for (const QPointF molecule : {inside, atSurface}) {
        for (const QLineF &pull : pullsOn(molecule))
            paintPull(painter, pull, ink);
    }
    const QLineF net = netPull();
    drawArrow(painter, net.p1(), net.p2(), weightRed);
    painter.restore();
    painter.save();
    painter.setPen(QPen(paperEdge, outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(closeUp, 4, 4);
    painter.restore();
    drawText(painter, QPointF(closeUp.left() + 6, surfaceLine - 7), Qt::AlignLeft | Qt::AlignBottom,
             QStringLiteral("aire"), softInk, font(hintSize));
    drawLabel(painter, QPointF(closeUp.right() - 6, closeUp.bottom() - 8),
              Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("agua"), softInk, font(hintSize));
    drawLabel(painter, QPointF(net.p2().x() - 8, net.p2().y() + 2),
              Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("hacia dentro"), weightRed,
              font(labelSize, true));
    drawLabel(painter, QPointF(inside.x() + pullLength + 6, inside.y()),
              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("equilibradas"), ink,
              font(labelSize));
}

void SurfaceTensionFigure::paintNeedle(QPainter &painter) const
{
    const SubstanceLook water = lookOf(Liquid::Agua);
    const QPolygonF surface = waterSurface();
    QPolygonF body = surface;
    // The surface ends at the right edge, so the bottom right corner comes first; the other order
    // would cross the polygon over itself.
    body.append(needleView.bottomRight());
    body.append(needleView.bottomLeft());
    painter.save();
    painter.setClipRect(needleView);
    painter.setPen(Qt::NoPen);
    painter.setBrush(water.fill);
    painter.drawPolygon(body);
    painter.setPen(QPen(water.edge, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // An open line, not the polygon, so no edge is drawn along the view's sides and bottom.
    painter.drawPolyline(surface);
    // The level the surface keeps away from the needle.
    FigureMarks::drawLevelLine(painter, needleView.left(), needleView.right(), level);
    // The needle, of steel: the iron's look.
    const SubstanceLook steel = lookOf(Material::Hierro);
    painter.setPen(QPen(steel.edge, outlineWidth));
    painter.setBrush(steel.fill);
    painter.drawEllipse(needleCentre(), needleRadius(), needleRadius());
    painter.restore();
    const QLineF weight = weightArrow();
    drawArrow(painter, weight.p1(), weight.p2(), weightRed);
    drawLabel(painter, weight.p2() + QPointF(6, -4), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("P = ")
                      + SurfaceTension::millinewtonsText(SurfaceTension::needleWeight()),
              weightRed);
    for (const bool right : {false, true}) {
        const QLineF pull = tensionArrow(right);
        drawArrow(painter, pull.p1(), pull.p2(), thrustBlue);
        drawLabel(painter, pull.p2() + QPointF(right ? -2 : 2, -13),
                  (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                  QStringLiteral("F = σ·l"), thrustBlue);
    }
}

void SurfaceTensionFigure::paintCaptions(QPainter &painter) const
{
    const qreal width = Figure::cardSize.width();
    drawText(painter, QPointF(width / 2, needleView.top() - 8), Qt::AlignCenter,
             QStringLiteral("Aguja de acero de ")
                     + quantityText(SurfaceTension::needleLength * 100, 0, QStringLiteral("cm"))
                     + QStringLiteral(", de frente"),
             ink, font(labelSize, true));
    // The name starts at the left margin and the value ends at the right one, both centred on y:
    // the two rows are at 268 and 286.
    const auto row = [&painter, width](qreal y, const QString &name, const QString &value) {
        drawText(painter, QPointF(16, y), Qt::AlignLeft | Qt::AlignVCenter, name, ink,
                 font(labelSize, true));
        drawText(painter, QPointF(width - 16, y), Qt::AlignRight | Qt::AlignVCenter, value, softInk,
                 font(labelSize));
    };
    row(captionTop, QStringLiteral("σ del agua"),
        quantityText(SurfaceTension::waterTension, 3, QStringLiteral("N/m")));
    row(captionTop + 18, QStringLiteral("F = σ·l"),
        SurfaceTension::millinewtonsText(SurfaceTension::edgeForce())
                + QStringLiteral(" en cada borde"));
    drawText(painter, QPointF(width / 2, captionTop + 38), Qt::AlignCenter,
             QStringLiteral("El agua sostiene la aguja"), thrustBlue, font(captionSize, true));
}
