// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>

class QPainter;

// The glass walls of an open vessel around its inside (open at the top), in the figures' style:
// rounded bottom corners, a small lip at each rim and a reflection along the left wall. Drawn
// in the painter's coordinates, so that a rotated painter draws a tilted vessel.
void paintVesselWalls(QPainter &painter, const QRectF &inside);
// The same with a lid across the top, for a closed vessel.
void paintClosedVessel(QPainter &painter, const QRectF &inside);
