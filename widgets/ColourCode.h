// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colours are written as 32-bit codes &H00BBGGRR& (blue, green, red bytes), or &H800000nn& for
// entry nn of the desktop's system colour table, which follows the running theme's palette.
namespace ColourCode {

constexpr quint32 systemFlag = 0x80000000u;

enum SystemColour : quint32 {
    ActiveTitleBar = systemFlag | 0x02,
    WindowBackground = systemFlag | 0x05,
    MenuText = systemFlag | 0x07,
    WindowText = systemFlag | 0x08,
    Highlight = systemFlag | 0x0D,
    ButtonFace = systemFlag | 0x0F,
    ButtonText = systemFlag | 0x12,
};

constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 Yellow = 0x0000FFFF;
constexpr quint32 PaleYellow = 0x00C0FFFF;
constexpr quint32 LightYellow = 0x0080FFFF;
constexpr quint32 LightGrey = 0x00E0E0E0;
constexpr quint32 LightBlue = 0x00FF8080;
constexpr quint32 DarkRed = 0x000000C0;
constexpr quint32 DarkBlue = 0x00C00000;

constexpr bool isSystem(quint32 code)
{
    return (code & 0xFF000000u) == systemFlag;
}

constexpr QRgb toRgb(quint32 code)
{
    return qRgb(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

// The palette role that stands for a system colour entry; QPalette::NoRole for unknown entries.
QPalette::ColorRole systemRole(quint32 code);

// The colour a code stands for; system colours are taken from the given palette.
QColor toColor(quint32 code, const QPalette &palette);
QColor toColor(quint32 code); // system colours from the application's palette

} // namespace ColourCode
