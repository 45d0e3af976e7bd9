// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "PressureInTank.h"

#include <QLineF>
#include <QList>
#include <QRectF>

// Page 6: a tank of water with upright walls and a slanting stretch, and a cube sunk in it. The
// water's pushes are drawn square to each wall, to the bottom and to each face of the cube, as
// long as the pressure where they press (P = d·g·h, one scale for all), so that they grow with
// the depth; the depth h of the cube's upper face is marked from the free surface. Up/Down (or
// dragging the cube) raise and lower the cube, Home/End to the shallowest and the deepest.
class PressureFigure : public Figure
{
    Q_OBJECT

public:
    // A push of the water: where it presses (its head, on the surface), the way it points
    // (outwards from the water, a unit vector) and the depth it presses at.
    struct Push
    {
        QPointF onto;
        QPointF direction;
        double depth = 0; // m
        QPointF tail(qreal length) const { return onto - direction * length; }
    };

    explicit PressureFigure(QObject *parent = nullptr);

    const PressureInTank &tank() const { return m_tank; }
    void setCubeDepth(double depth);

    QString subject() const override;
    QString description() const override;
    QString keyHelp() const override;
    void paint(QPainter &painter) const override;

    void step(Axis axis, int steps) override;
    void stepToEnd(bool last) override;
    bool isHandle(QPointF point) const override;
    void grab(QPointF point) override;
    void dragTo(QPointF point) override;

    // Where the drawing puts the physics, in design units: the free surface's height, the
    // depth at a height, the cube, the pushes on the tank's walls and bottom and on the cube's
    // faces, and the length a pressure is drawn at.
    static qreal surfaceY();
    static double depthAt(qreal y);
    QRectF cubeRect() const;
    static QList<Push> wallPushes();
    QList<Push> cubePushes() const;
    static qreal arrowLength(double pressure);
    // The tank's inside: the walls' inner line from the left rim round the bottom to the right
    // rim.
    static QList<QPointF> tankOutline();

private:
    void paintTank(QPainter &painter) const;
    void paintCube(QPainter &painter) const;
    void paintPushes(QPainter &painter) const;
    void paintDepth(QPainter &painter) const;
    void paintCaptions(QPainter &painter) const;

    PressureInTank m_tank;
    QPointF m_grabPoint;
    double m_grabbedDepth = 0;
};
