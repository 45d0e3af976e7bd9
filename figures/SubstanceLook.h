// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Densities.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// How the figures paint a material or a liquid: its fill, the line around it and the colour of
// text written on it.
struct SubstanceLook
{
    QColor fill;
    QColor edge;
    QColor text;
};

SubstanceLook lookOf(Material material);
SubstanceLook lookOf(Liquid liquid);

// A body of a material seen from the side, as the figures draw a litre of it: its fill and
// edge, light along its top and left faces, what tells the materials apart besides their
// colour (the pores of cork, the grain of pine, the sheen of ice and the metals) and a label in
// its top left corner ("1 L").
void paintMaterialBody(QPainter &painter, const QRectF &body, Material material,
                       const QString &label);
