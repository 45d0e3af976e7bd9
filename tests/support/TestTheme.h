// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <initializer_list>

// Desktop themes for colour tests. In the roles that system colours name, every colour differs
// from role to role and from group to group, so a control that shows another role, or its
// active colour while disabled, is seen.
namespace TestTheme {

struct RoleColours
{
    QPalette::ColorRole role;
    QRgb active;
    QRgb inactive;
    QRgb disabled;
};

inline QPalette make(std::initializer_list<RoleColours> roles)
{
    QPalette theme = QGuiApplication::palette();
    for (const RoleColours &colours : roles) {
        theme.setColor(QPalette::Active, colours.role, QColor::fromRgb(colours.active));
        theme.setColor(QPalette::Inactive, colours.role, QColor::fromRgb(colours.inactive));
        theme.setColor(QPalette::Disabled, colours.role, QColor::fromRgb(colours.disabled));
    }
    return theme;
}

// A warm light theme.
inline QPalette first()
{
    return make({{QPalette::Window, 0xD8D4CC, 0xD2CEC6, 0xC8C4BC},
                 {QPalette::WindowText, 0x202830, 0x2A323A, 0x8C8070},
                 {QPalette::Base, 0xFFFCF0, 0xF6F2E6, 0xE4E0D8},
                 {QPalette::Text, 0x102040, 0x1A2A4A, 0x8090A0},
                 {QPalette::Highlight, 0x3060A0, 0x50709A, 0xA0A4A8}});
}

// Another theme, to switch to while the program runs.
inline QPalette second()
{
    return make({{QPalette::Window, 0xB0C8B0, 0xA8C0A8, 0x98B098},
                 {QPalette::WindowText, 0x402010, 0x4A2A1A, 0xA08878},
                 {QPalette::Base, 0xF0F8FF, 0xE8F0F8, 0xD0D8E0},
                 {QPalette::Text, 0x401020, 0x4A1A2A, 0xA08890},
                 {QPalette::Highlight, 0xA03060, 0x9A5070, 0xA8A0A4}});
}

} // namespace TestTheme
