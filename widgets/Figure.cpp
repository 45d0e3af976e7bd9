// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Figure.h"

// A figure that does not move ignores the keys and the mouse.

void Figure::step(Axis, int) { }

void Figure::stepToEnd(bool) { }

bool Figure::isHandle(QPointF) const
{
    return false;
}

void Figure::grab(QPointF) { }

void Figure::dragTo(QPointF) { }
