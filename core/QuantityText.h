// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The numbers of the figures as their labels and descriptions write them: rounded to a fixed
// number of decimals, with the default locale's decimal separator (as formatDouble), no group
// separators, and a no-break space before the unit, so that a line never ends between the two.
QString decimalText(double value, int decimals); // "77,2"
QString quantityText(double value, int decimals, const QString &unit); // "77,2 N"
// Forces to a tenth of a newton ("77,2 N"), densities in whole kilograms per cubic metre.
QString newtonsText(double newtons);
QString densityText(double kilogramsPerCubicMetre);
// A share from 0 to 1 as a percentage with at most one decimal: "91,7 %", "50 %".
QString percentText(double share);
