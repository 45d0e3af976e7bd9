// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "PascalVessel.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// Page 10: a closed vessel full of water, a piston in its neck pushed down with a force F and a
// bent branch. At points of the wall (under the ceiling, on the left wall, on the bottom, at
// the top of the branch) and on the piston itself two pushes are drawn side by side, square to
// the wall: the piston's added pressure Po = F/S, in the piston's red and as long at every
// point, and the water's own §gh, in blue and growing with the depth; one scale for all. Up/Down
// (or dragging the piston's knob) push harder or less, Home/End not at all or with the most.
class PascalFigure : public Figure
{
    Q_OBJECT

public:
    // A point of the wall where the water presses: the point, the way it presses (outwards
    // from the water, a unit vector) and its depth under the piston.
    struct WallPoint
    {
        QPointF onto;
        QPointF direction;
        double depth = 0; // m
    };
    // A push drawn: from its tail to its head on the wall.
    struct Push
    {
        QPointF tail;
        QPointF head;
        bool added = false; // the piston's Po, otherwise the water's §gh
    };

    explicit PascalFigure(QObject *parent = nullptr);

    const PascalVessel &vessel() const { return m_vessel; }
    void setForce(double force);

    QString subject() const override;
    QString description() const override;
    QString keyHelp() const override;
    void paint(QPainter &painter) const override;

    void step(Axis axis, int steps) override;
    void stepToEnd(bool last) override;
    bool isHandle(QPointF point) const override;
    void grab(QPointF point) override;
    void dragTo(QPointF point) override;

    // Where the drawing puts the physics, in design units: the piston's face (the free surface),
    // the depth at a height, the points pressed (the piston's face first), the pushes drawn at
    // them and the length a pressure is drawn at; the vessel's inside.
    static qreal surfaceY();
    static double depthAt(qreal y);
    static QList<WallPoint> wallPoints();
    QList<Push> pushes() const;
    static qreal arrowLength(double pressure);
    static QList<QPointF> insideOutline();
    QRectF knobRect() const;

private:
    void paintVessel(QPainter &painter) const;
    void paintPiston(QPainter &painter) const;
    void paintDepth(QPainter &painter) const;
    void paintPushes(QPainter &painter) const;
    void paintCaptions(QPainter &painter) const;

    PascalVessel m_vessel;
    QPointF m_grabPoint;
    double m_grabbedForce = 0;
};
