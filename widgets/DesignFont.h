// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

// A font as the design gives it: face, size in points and style.
struct DesignFont
{
    enum class Face { MsSansSerif, Arial };

    Face face = Face::MsSansSerif;
    double pointSize = 8.25;
    bool bold = false;
    bool underline = false;

    // The design fonts of the windows.
    static DesignFont standard() { return {}; } // MS Sans Serif 8.25 pt regular
    static DesignFont sansSerif(double points, bool bold = false, bool underline = false)
    {
        return {Face::MsSansSerif, points, bold, underline};
    }
    static DesignFont arial(double points) { return {Face::Arial, points, false, false}; }

    // The nearest available face: the design faces are rarely installed outside their own
    // desktop, and the stand-ins are chosen so that every design caption still fits its control.
    QStringList families() const;

    // Sizes are given at 96 pixels per inch, like the twip geometry, so text and controls scale
    // together whatever the screen's logical resolution.
    int pixelSize() const;

    QFont toFont() const;
};
