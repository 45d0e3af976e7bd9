// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SubstanceLook.h"

#include "FigureStyle.h"

#include <array>

SubstanceLook lookOf(Material material)
{
    static const std::array<SubstanceLook, materialCount> looks = {
            SubstanceLook{QColor(0xC9, 0xA0, 0x6E), QColor(0x8A, 0x62, 0x37), FigureStyle::ink},
            SubstanceLook{QColor(0xE6, 0xC4, 0x8E), QColor(0xA2, 0x78, 0x44), FigureStyle::ink},
            SubstanceLook{QColor(0xEE, 0xF7, 0xFC), QColor(0x8F, 0xB8, 0xD4), FigureStyle::ink},
            SubstanceLook{QColor(0xD3, 0xD8, 0xDE), QColor(0x7F, 0x88, 0x93), FigureStyle::ink},
            SubstanceLook{QColor(0x5F, 0x65, 0x6D), QColor(0x2C, 0x30, 0x36),
                          QColor(0xFF, 0xFF, 0xFF)},
    };
    return looks.at(std::size_t(material));
}

SubstanceLook lookOf(Liquid liquid)
{
    static const std::array<SubstanceLook, liquidCount> looks = {
            SubstanceLook{QColor(0xF3, 0xDC, 0x8E), QColor(0xB8, 0x90, 0x1E), FigureStyle::ink},
            SubstanceLook{QColor(0xCF, 0xE2, 0xF1), FigureStyle::glass, FigureStyle::ink},
            SubstanceLook{QColor(0xBF, 0xE0, 0xDC), QColor(0x1F, 0x7A, 0x80), FigureStyle::ink},
            SubstanceLook{QColor(0xC7, 0xCC, 0xD2), QColor(0x6D, 0x74, 0x7C), FigureStyle::ink},
    };
    return looks.at(std::size_t(liquid));
}
