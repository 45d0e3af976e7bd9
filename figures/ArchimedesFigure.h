// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BodyInLiquid.h"
#include "Figure.h"

#include <QLineF>

#include <QRectF>

// Page 9: a cube of one litre of a material in a tank of a liquid. It floats with the share of
// its volume under the surface that the densities give, or sinks; its weight P acts down from
// its centre and the buoyancy E up from the centre of the liquid it displaces, both drawn to
// one scale with a bar that shows it. Up/Down (or dragging the cube down/up) pick a denser or
// lighter material, Right/Left (or dragging it sideways) a denser or lighter liquid, Home/End
// the lightest and the densest material.
class ArchimedesFigure : public Figure
{
    Q_OBJECT

public:
    explicit ArchimedesFigure(QObject *parent = nullptr);

    const BodyInLiquid &experiment() const { return m_experiment; }
    void setMaterial(Material material);
    void setLiquid(Liquid liquid);

    QString subject() const override;
    QString description() const override;
    QString keyHelp() const override;
    void paint(QPainter &painter) const override;

    void step(Axis axis, int steps) override;
    void stepToEnd(bool last) override;
    bool isHandle(QPointF point) const override;
    void grab(QPointF point) override;
    void dragTo(QPointF point) override;

    // Where the liquid's surface and the cube are drawn, in design units.
    static qreal surfaceLevel();
    QRectF bodyRect() const;
    // The tails of the two arrows: the cube's centre and the centre of the liquid displaced.
    QPointF weightTail() const;
    QPointF buoyancyTail() const;
    // The two arrows as drawn, from tail to head, both on the cube's vertical axis: the weight
    // down from its centre, the buoyancy up from the centre of the part under the surface.
    QLineF weightArrow() const;
    QLineF buoyancyArrow() const;

private:
    void paintTank(QPainter &painter) const;
    void paintBody(QPainter &painter) const;
    void paintLiquid(QPainter &painter) const;
    void paintForces(QPainter &painter) const;
    void paintScaleBar(QPainter &painter) const;
    void paintCaptions(QPainter &painter) const;

    BodyInLiquid m_experiment;
    QPointF m_grabPoint;
    Material m_grabbedMaterial = Material::Madera;
    Liquid m_grabbedLiquid = Liquid::Agua;
};
