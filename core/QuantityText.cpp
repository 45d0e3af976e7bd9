// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuantityText.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr QChar noBreakSpace(0x00A0);

} // namespace

QString decimalText(double value, int decimals)
{
    // A value that rounds to zero is written without its sign.
    const double scale = std::pow(10.0, decimals);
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
    const bool whole = std::fmod(tenths, 10) == 0;
    return quantityText(tenths / 10, whole ? 0 : 1, QStringLiteral("%"));
}
