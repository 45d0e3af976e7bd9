// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"

#include <memory>

// The figure of a page (1 to 12), new, or none for a page without one.
std::unique_ptr<Figure> makePageFigure(int page);
bool pageHasFigure(int page);

// The page of the hydraulic press, whose figure (a PressFigure) also shows the calculator's
// values.
inline constexpr int pressPage = 11;
