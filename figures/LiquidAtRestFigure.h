// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"

#include <QPolygonF>

class QTransform;

// Page 1: two equal vessels with a litre of water at rest in each, one upright and one tilted
// on a block. In both the free surface is flat and horizontal, at right angles to gravity g,
// which a plumb line beside them shows.
class LiquidAtRestFigure : public Figure
{
    Q_OBJECT

public:
    using Figure::Figure;

    QString subject() const override;
    QString description() const override;
    void paint(QPainter &painter) const override;

    // The inside of each vessel and the water in it, in design units.
    static QPolygonF uprightInside();
    static QPolygonF tiltedInside();
    static QPolygonF uprightWater();
    static QPolygonF tiltedWater();
    // The height of the free surface in each vessel.
    static qreal uprightSurface();
    static qreal tiltedSurface();
    // How many design units a metre is drawn.
    static qreal unitsPerMetre();

private:
    void paintSupports(QPainter &painter) const;
    void paintVessel(QPainter &painter, const QTransform &frame, const QPolygonF &water) const;
    void paintGravity(QPainter &painter, QPointF onSurface) const;
    void paintCaptions(QPainter &painter) const;
};
