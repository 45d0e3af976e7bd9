// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PressSolver.h"

#include <QString>

#include <optional>

// The working of a calculation, as the calculator writes it under its boxes: the target's
// formula (PressFormula) with the numbers as the boxes write them (formatDouble of what was
// read). The line is:
// - solved: the formula, the numbers and the result ("F1 = F2 · S1 / S2 = 1200 · 3 / 48 = 75");
// - missing data or a box beyond the double range: every needed box that reads 0 and every one
//   that is too large, whichever the solver met first ("Faltan S1 y S2", "F2 está fuera de rango");
// - a result beyond the double range: the formula and the numbers, and that the result does not
//   fit.
// Empty when nothing was selected: the line then stays as it is.
std::optional<QString> pressWorking(const SolveOutcome &outcome);

// The same working in words, as a screen reader is to say it: the quantities spelled out ("F uno"),
// the operators named, every number with a decimal comma whatever the locale (a full stop is a
// thousands separator to a Spanish voice) and a fraction of more than three digits read digit by
// digit, an exponent as "por diez elevado a":
// - solved: "F uno es igual a F dos por S uno entre S dos: 1200 por 3 entre 48, igual a 75";
// - missing data: "Faltan datos: S uno y S dos" (said once; the box keeps "Falta/n dato/s");
// - a box beyond the double range: "F dos está fuera de rango";
// - a result beyond it: the formula and its numbers, "; el resultado está fuera de rango".
// Empty when nothing was selected.
std::optional<QString> spokenPressWorking(const SolveOutcome &outcome);
