// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "LaminarFlow.h"

#include <QLineF>
#include <QList>
#include <QRectF>

// Page 8: oil in laminar flow between a fixed plate below and a plate moving right above, drawn
// as six bands, the layers, each with an arrow of its speed from one upright line, their heads
// on the straight line of the speeds from nothing at the fixed plate to v at the moving one.
// At each boundary between two layers a pair of opposite arrows shows the internal friction:
// the slower layer holds the faster one back, the faster drags the slower on, as strongly at
// every boundary. Up/Down (or dragging the moving plate sideways) move the plate faster or
// slower, Home/End the slowest and the fastest.
class ViscosityFigure : public Figure
{
    Q_OBJECT

public:
    // The internal friction at a boundary: on the layer above it and on the layer below it.
    struct Friction
    {
        QLineF onUpper; // from its tail to its head
        QLineF onLower;
    };

    explicit ViscosityFigure(QObject *parent = nullptr);

    const LaminarFlow &flow() const { return m_flow; }
    void setPlateSpeed(double speed);

    QString subject() const override;
    QString description() const override;
    QString keyHelp() const override;
    void paint(QPainter &painter) const override;

    void step(Axis axis, int steps) override;
    void stepToEnd(bool last) override;
    bool isHandle(QPointF point) const override;
    void grab(QPointF point) override;
    void dragTo(QPointF point) override;

    // Where the drawing puts the physics, in design units: each layer's band, the arrows of the
    // layers' speeds and of the moving plate's, the line their heads stand on, and the friction
    // at each boundary between two layers.
    static QRectF layerBand(int layer);
    QList<QLineF> layerSpeeds() const;
    QLineF plateSpeed() const;
    QLineF speedProfile() const;
    QList<Friction> frictions() const;
    static QRectF movingPlate();
    static QRectF fixedPlate();

private:
    void paintPlates(QPainter &painter) const;
    void paintLayers(QPainter &painter) const;
    void paintSpeeds(QPainter &painter) const;
    void paintFriction(QPainter &painter) const;
    void paintCaptions(QPainter &painter) const;

    LaminarFlow m_flow;
    QPointF m_grabPoint;
    double m_grabbedSpeed = 0;
};
