// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignFont.h"

#include <QStringList>

#include <cmath>

QStringList DesignFont::families() const
{
    switch (face) {
    case Face::Arial:
        return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                QStringLiteral("DejaVu Sans Condensed")};
    case Face::MsSansSerif:
        break;
    }
    // Liberation Sans has the narrow, Arial-like metrics of the design's sans serif; the wider
    // DejaVu Sans (the usual fallback) would wrap the index captions.
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
            QStringLiteral("DejaVu Sans Condensed")};
}

int DesignFont::pixelSize() const
{
    return int(std::lround(pointSize * 96.0 / 72.0));
}

QFont DesignFont::toFont() const
{
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(pixelSize());
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
