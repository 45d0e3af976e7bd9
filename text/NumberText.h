#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

// Conversions between numbers and the texts the user reads and types.
// parseLeadingNumber and formatDouble follow QLocale() (the default locale) for the decimal
// separator; parseInteger reads an integer written in that locale.

// The text holds a number beyond the range of a double (or, for parseInteger, of 32 bits).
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

double parseLeadingNumber(const QString &text); // throws NumberOverflowError
QString formatDouble(double value);
QString formatInteger(qint16 value);
qint32 parseInteger(const QString &text); // throws NumberFormatError, NumberOverflowError
