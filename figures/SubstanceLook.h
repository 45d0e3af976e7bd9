// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Densities.h"

#include <QColor>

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
