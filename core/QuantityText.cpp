// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuantityText.h"

#include "NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Writes numbers for labels by rounding them, putting in the default locale's decimal separator
// and binding the unit with this no-break space. The fixed-decimal functions all go through
// decimalText; shortNumberText does its own rounding to significant digits, and exactQuantityText
// leaves the number to formatDouble.
constexpr QChar noBreakSpace(0x00A0);

} // namespace

QString decimalText(double value, int decimals)
{
    // A value that rounds to zero is written without its sign.
    const double scale = std::pow(10.0, decimals);
    // With one decimal, -0.04 scales to 0.4 and rounds to 0, so the text is "0,0" and not "-0,0".
    if (std::round(std::abs(value) * scale) == 0)
        value = 0;
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString quantityText(double value, int decimals, const QString &unit)
{
    return decimalText(value, decimals) + noBreakSpace + unit;
}

QString newtonsText(double newtons)
{
    return quantityText(newtons, 1, QStringLiteral("N"));
}

QString densityText(double kilogramsPerCubicMetre)
{
    return quantityText(kilogramsPerCubicMetre, 0, QStringLiteral("kg/m³"));
}

QString percentText(double share)
{
    const double tenths = std::round(share * 1000);
    // The tenths are already a whole number, so the test is exact: 0.5 gives 500 and "50 %", 0.917
    // gives 917 and "91,7 %".
    const bool whole = std::fmod(tenths, 10) == 0;
    return quantityText(tenths / 10, whole ? 0 : 1, QStringLiteral("%"));
}

QString trimmedQuantityText(double value, int decimals, const QString &unit)
{
    QString number = decimalText(value, decimals);
    // Without decimals the final zeros belong to the number: "10" would be cut to "1".
    if (decimals > 0) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLocale().decimalPoint()))
            number.chop(QLocale().decimalPoint().size());
    }
    return number + noBreakSpace + unit;
}

QString shortNumberText(double value)
{
    constexpr int digits = 4;
    const double magnitude = std::abs(value);
    QString text;
    if (magnitude == 0) {
        text = QStringLiteral("0");
    } else if (magnitude >= 1e-3 && magnitude < 1e6) {
        // For 9.953 this is 1, leaving 3 decimals; for 0.04 it is -1, leaving 5, and "0.04000" is
        // then trimmed. For 123456 it is 6, and the max below stops the decimals from going
        // negative, so all six digits are written.
        const int whole = int(std::floor(std::log10(magnitude))) + 1; // digits before the point
        text = QString::number(value, 'f', std::max(0, digits - whole));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    } else {
        text = QString::number(value, 'G', digits);
    }
    // Comes last because the trimming above looks for the point that QString::number writes in any
    // locale.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString shortQuantityText(double value, const QString &unit)
{
    return shortNumberText(value) + noBreakSpace + unit;
}

QString exactQuantityText(double value, const QString &unit)
{
    return formatDouble(value) + noBreakSpace + unit;
}
