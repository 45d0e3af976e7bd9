// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PressSolver.h"

#include <QString>

#include <optional>

// The working of a calculation, as the calculator writes it under its boxes, in the booklet's
// notation: each quantity from its partner of the same kind times the ratio of the other kind,
//   F1 = F2 · S1 / S2    S1 = S2 · F1 / F2    F2 = F1 · S2 / S1    S2 = S1 · F2 / F1
// with the numbers as the boxes write them (formatDouble of what parseLeadingNumber reads).
//
// inputs are the box texts the outcome was solved from. The line is:
// - solved: the formula, the numbers and the result ("F1 = F2 · S1 / S2 = 1200 · 3 / 48 = 75");
// - missing data or a box beyond the double range: every needed box that reads 0 and every one
//   that is too large, whichever the solver met first ("Faltan S1 y S2", "F2 está fuera de rango");
// - a result beyond the double range: the formula and the numbers, and that the result does not
//   fit.
// Empty when nothing was selected: the line then stays as it is.
std::optional<QString> pressWorking(const PressInputs &inputs, const SolveOutcome &outcome);
