// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window geometry is designed in twips; at the design scale 15 twips make one logical pixel
// (96 pixels per inch). Qt's high-DPI scaling maps logical pixels to the screen.
namespace Twips {

constexpr int perPixel = 15;

constexpr int toPixels(int twips)
{
    // Round half away from zero, like the design tools that place controls on the pictures.
    return twips >= 0 ? (twips + perPixel / 2) / perPixel : -((-twips + perPixel / 2) / perPixel);
}

constexpr QSize size(int width, int height)
{
    return QSize(toPixels(width), toPixels(height));
}

constexpr QPoint point(int left, int top)
{
    return QPoint(toPixels(left), toPixels(top));
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(point(left, top), size(width, height));
}

} // namespace Twips
