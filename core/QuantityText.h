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
// Rounded to at most that many decimals, without trailing zeros: "2 cm", "0,5 cm", "0,67 cm".
QString trimmedQuantityText(double value, int decimals, const QString &unit);
// A value of any size, such as the calculator's, in at most four significant digits: plainly from
// 0,001 to 999999 ("9,953", "1000", "0,04"), otherwise as the calculator writes exponents
// ("1,235E+300", "2E-05"). For labels, where the exact text would not fit.
QString shortNumberText(double value);
QString shortQuantityText(double value, const QString &unit);
// The calculator's own text of a value (formatDouble), with its unit.
QString exactQuantityText(double value, const QString &unit);
// A share from 0 to 1 as a percentage with at most one decimal: "91,7 %", "50 %".
QString percentText(double share);
