// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

// Conversions between numbers and the texts the user reads and types.
// parseLeadingNumber and formatDouble follow QLocale() (the default locale) for the decimal
// separator; parseInteger reads an integer written in that locale. None of them depends on the
// C library's locale (LC_NUMERIC), which the application object sets from the environment.

// The text holds a number beyond the range of 32 bits (parseInteger).
class NumberOverflowError : public std::runtime_error
{
public:
    NumberOverflowError();
};

// The text is not a number where one is required.
class NumberFormatError : public std::runtime_error
{
public:
    NumberFormatError();
};

// Reads the number at the start of a calculator box, leniently:
// - every space, tab and line feed is removed first, wherever it stands (other blanks such as
//   the no-break space are ordinary characters and end the number);
// - "&H"/"&O" (either case) followed by hexadecimal/octal digits is a non-negative integer of any
//   width ("&HFFFF" is 65535); no digits after the prefix reads as 0;
// - otherwise the longest prefix [+|-] digits-with-one-separator [E|e [+|-] digits] is read,
//   correctly rounded; an exponent without digits is not part of the number ("1e" is 1);
// - the decimal separator is "." and, under a locale whose separator is another one, that one
//   too; the first separator met belongs to the number and a second one ends it;
// - only ASCII digits count; a text without a digit in its prefix reads as +0;
// - "-0" reads as negative zero; a magnitude below the smallest double reads as a subnormal or
//   as (signed) zero, never as an error;
// - a magnitude beyond the largest double gives no value (std::nullopt).
std::optional<double> parseLeadingNumber(const QString &text);

// The general form of C's "%.15G" (15 significant digits, no trailing zeros, exponent as "E+20",
// "1E-05") with the locale's decimal separator in place of ".". Values so close to the largest
// double that 15 digits would round beyond it are written 1.79769313486231E+308, so that every
// result reads back. Negative zero is written "0";
// NaN is written "NAN" and infinities "INF" and "-INF" (the calculator never produces them).
QString formatDouble(double value);

// A decimal integer as parseInteger reads it back: ASCII digits, no group separators.
QString formatInteger(qint32 value);

// Reads a decimal integer written in the default locale, with optional surrounding blanks and
// sign. Group separators are refused: the program never writes them, and the calculator reads
// "." as a decimal point, so "1.000" must not silently mean a thousand here.
qint32 parseInteger(const QString &text); // throws NumberFormatError, NumberOverflowError
