// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "SpecificWeight.h"

#include <QRectF>

// Page 4: a litre of water hanging from one spring balance on the Earth and on the Moon. The
// spring stretches in proportion to the weight, which the balance reads in newtons and an
// arrow shows to scale from the water's centre; under them the specific weight of each,
// Pe = P/V = d·g.
class SpecificWeightFigure : public Figure
{
    Q_OBJECT

public:
    using Figure::Figure;
    using Place = SpecificWeight::Place;

    QString subject() const override;
    QString description() const override;
    void paint(QPainter &painter) const override;

    // Where the drawing puts things, in design units: the balance's pointer (its reading), the
    // water hanging from it, and the weight's arrow from the water's centre.
    static qreal pointerLevel(Place place);
    static qreal zeroLevel();
    static qreal unitsPerNewton();
    static QRectF waterRect(Place place);
    static QPointF weightTail(Place place);
    static QPointF weightHead(Place place);

private:
    void paintBalance(QPainter &painter, Place place) const;
    void paintWater(QPainter &painter, Place place) const;
    void paintWeight(QPainter &painter, Place place) const;
    void paintCaptions(QPainter &painter) const;
};
