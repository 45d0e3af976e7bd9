// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The text with the no-break spaces that bind a unit to its number made plain, so that a table
// can write the text it expects as a reader sees it.
inline QString withPlainSpaces(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}
