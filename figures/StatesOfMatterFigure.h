// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "StatesOfMatter.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// Page 2: three vessels with the particles of a solid, a liquid and a gas. The solid's stand in
// rows, touching, in a block clear of the walls; the liquid's are as close but out of order and
// fill the bottom from wall to wall up to a level surface; the gas's, far apart and moving,
// spread through the whole of a closed vessel. Under each, what keeps its own shape and
// volume; a brace gathers the liquid and the gas as fluids.
class StatesOfMatterFigure : public Figure
{
    Q_OBJECT

public:
    using Figure::Figure;
    using State = StatesOfMatter::State;

    QString subject() const override;
    QString description() const override;
    void paint(QPainter &painter) const override;

    // Where the drawing puts each state, in design units.
    static QRectF vesselInside(State state);
    static QList<QPointF> particles(State state);
    // A particle's radius, and with its outline, as it is drawn.
    static qreal particleRadius();
    static qreal inkedRadius();
    // The liquid's free surface: its line stands clear above the highest particle.
    static qreal liquidSurface();

private:
    void paintVessel(QPainter &painter, State state) const;
    void paintParticles(QPainter &painter, State state) const;
    void paintCaptions(QPainter &painter) const;
};
