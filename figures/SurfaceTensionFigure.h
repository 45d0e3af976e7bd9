// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"

#include <QLineF>
#include <QList>
#include <QPolygonF>

// Page 5, in two views. Above, the molecules of water seen very close: one inside, pulled
// alike by its neighbours all round, and one at the surface, with neighbours only beside and
// below it, pulled into the liquid by the force left over. Below, a steel needle seen end on,
// lying in a dimple of the surface: the surface pulls on each of its edges along itself, up
// and outwards, and the upward parts of those two pulls bear the needle's weight.
class SurfaceTensionFigure : public Figure
{
    Q_OBJECT

public:
    using Figure::Figure;

    QString subject() const override;
    QString description() const override;
    void paint(QPainter &painter) const override;

    // In design units. The molecules close up: where the surface is, the centres of the
    // molecule inside and the one at the surface, and the pulls on each (from its centre
    // towards each neighbour), the net pull on the one at the surface.
    static qreal moleculeSurface();
    static QList<QPointF> molecules();
    static QPointF insideMolecule();
    static QPointF surfaceMolecule();
    static QList<QLineF> pullsOn(QPointF molecule);
    static QLineF netPull();
    // The needle: its centre and radius, the surface as drawn (from the left edge of the view
    // to the right, through the two points where it meets the needle), and the forces on it.
    static QPointF needleCentre();
    static qreal needleRadius();
    static QPolygonF waterSurface();
    static QLineF weightArrow();
    static QLineF tensionArrow(bool right);
    static qreal farLevel();

private:
    void paintMolecules(QPainter &painter) const;
    void paintNeedle(QPainter &painter) const;
    void paintCaptions(QPainter &painter) const;
};
