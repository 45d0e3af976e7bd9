// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColourCode.h"

#include <QGuiApplication>

namespace ColourCode {

QPalette::ColorRole systemRole(quint32 code)
{
    switch (code) {
    case ActiveTitleBar:
    case Highlight:
        return QPalette::Highlight;
    case WindowBackground:
        return QPalette::Base;
    case WindowText:
        return QPalette::Text;
    case ButtonFace:
        return QPalette::Window;
    case MenuText:
    case ButtonText:
        return QPalette::WindowText;
    default:
        return QPalette::NoRole;
    }
}

QColor toColor(quint32 code, const QPalette &palette)
{
    // The whole top byte must be 0x80 to count as a system code. Any other code is read as bytes:
    // 0x00FF8080 gives red 0x80, green 0x80, blue 0xFF.
    if (!isSystem(code))
        return QColor::fromRgb(toRgb(code));
    const QPalette::ColorRole role = systemRole(code);
    // An entry systemRole() does not map, such as 0x80000003, shows as black.
    if (role == QPalette::NoRole)
        return QColor(Qt::black);
    // The active group, so the colour stays the same in an inactive window.
    return palette.color(QPalette::Active, role);
}

QColor toColor(quint32 code)
{
    return toColor(code, QGuiApplication::palette());
}

} // namespace ColourCode
