/*
 * Turns numbers into text and text into numbers with QString's own conversions, and gives the two
 * error types the fixed Spanish messages that what() returns.
 */
#include "text/NumberText.h"

// Placeholder until the conversions land.
NumberOverflowError::NumberOverflowError()
    : std::runtime_error("Desbordamiento")
{ }
NumberFormatError::NumberFormatError()
    : std::runtime_error("No coinciden los tipos")
{ }

double parseLeadingNumber(const QString &text)
{
    return text.toDouble();
}

QString formatDouble(double value)
{
    return QString::number(value);
}

QString formatInteger(qint16 value)
{
    return QString::number(value);
}

qint32 parseInteger(const QString &text)
{
    return text.toInt();
}
