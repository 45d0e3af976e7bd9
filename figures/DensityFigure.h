// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EqualVolumes.h"
#include "Figure.h"

#include <QRectF>

// Page 3: two cubes of one litre, of cork and of a denser material, each on a scale that shows
// its mass; under them the density of each, d = m/V. Up/Down (Home/End) pick the second cube's
// material among the denser ones.
class DensityFigure : public Figure
{
    Q_OBJECT

public:
    using Figure::Figure;

    const EqualVolumes &cubes() const { return m_cubes; }
    void setSecond(Material material);

    QString subject() const override;
    QString description() const override;
    QString keyHelp() const override;
    void paint(QPainter &painter) const override;

    void step(Axis axis, int steps) override;
    void stepToEnd(bool last) override;

    // The two cubes as drawn, in design units: the first on the left.
    static QRectF cubeRect(int which);

private:
    void paintCube(QPainter &painter, int which, Material material) const;
    void paintScale(QPainter &painter, int which, Material material) const;
    void paintCaptions(QPainter &painter) const;

    EqualVolumes m_cubes;
};
