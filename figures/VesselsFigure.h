// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "LiquidsInUTube.h"
#include "VesselsWithLiquid.h"

#include <QLineF>
#include <QList>
#include <QPolygonF>

// Page 7, in two drawings on one card. Above, four communicating vessels of different shapes on
// one conduit, their water at one level whatever their shape: Up/Down (or dragging a surface)
// pour water in or take it out and every level rises or falls with it, Home/End leave a little
// or fill them to the lowest rim. Below, a U tube with water and oil, which do not mix: Right/
// Left (or dragging the oil's surface) pour more or less oil, and the heights h1 and h2 above
// the interface stay in the inverse ratio of the densities d1 and d2. Drawn to scale, a design
// unit to the millimetre.
class VesselsFigure : public Figure
{
    Q_OBJECT

public:
    explicit VesselsFigure(QObject *parent = nullptr);

    const VesselsWithLiquid &vessels() const { return m_vessels; }
    const LiquidsInUTube &uTube() const { return m_uTube; }
    void setVolume(double volume);
    void setOilColumn(double column);

    QString subject() const override;
    QString description() const override;
    QString keyHelp() const override;
    void paint(QPainter &painter) const override;

    void step(Axis axis, int steps) override;
    void stepToEnd(bool last) override;
    bool isHandle(QPointF point) const override;
    void grab(QPointF point) override;
    void dragTo(QPointF point) override;

    // Where the drawing puts the physics, in design units: each vessel's inside up to a height
    // (m) and the water's surface across each vessel; in the U tube the interface's height, the
    // oil's surface in the left arm and the water's in the right one.
    QPolygonF vesselInside(int vessel, double height) const;
    QList<QLineF> vesselSurfaces() const;
    qreal interfaceY() const;
    QLineF oilSurface() const;
    QLineF waterSurface() const;

private:
    enum class Grabbed { Nothing, Vessels, UTube };

    void paintVessels(QPainter &painter) const;
    void paintVesselWalls(QPainter &painter) const;
    void paintVesselCaption(QPainter &painter) const;
    void paintUTube(QPainter &painter) const;
    void paintUTubeWalls(QPainter &painter) const;
    void paintUTubeHeights(QPainter &painter) const;
    void paintUTubeCaptions(QPainter &painter) const;
    qreal leftArmTopY() const;

    VesselsWithLiquid m_vessels;
    LiquidsInUTube m_uTube;
    Grabbed m_grabbed = Grabbed::Nothing;
    QPointF m_grabPoint;
    qreal m_grabbedY = 0;
};
