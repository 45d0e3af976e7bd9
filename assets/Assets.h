// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The booklet's built-in pictures and icon, carried as resources of this library.
namespace Assets {

// A file of a window picture: "<name>.svg", its drawing, or "<name>.png" and "<name>@2x.png", the
// PNGs prepared from it at build time.
QString picturePath(const QString &name, const QString &suffix);

// The PNG prepared for this device pixel ratio (1 or 2), or an empty string.
QString preparedPicturePath(const QString &name, qreal devicePixelRatio);

// The booklet's icon in its prepared sizes, each decoded only when that size is asked for: an
// SVG icon would load the SVG icon engine and parse the drawing while the first window is built.
QIcon bookletIcon();

} // namespace Assets
