// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Assets.h"

#include <QSize>
#include <QtMath>

namespace Assets {

// Maps picture names and pixel ratios to Qt resource paths and gathers the icon's sizes, without
// checking that a resource exists.
QString picturePath(const QString &name, const QString &suffix)
{
    return QStringLiteral(":/pictures/") + name + suffix;
}

QString preparedPicturePath(const QString &name, qreal devicePixelRatio)
{
    if (qFuzzyCompare(devicePixelRatio, 1.0))
        return picturePath(name, QStringLiteral(".png"));
    if (qFuzzyCompare(devicePixelRatio, 2.0))
        return picturePath(name, QStringLiteral("@2x.png"));
    // A ratio such as 1.5 matches neither prepared size, so the caller must handle an empty path.
    return {};
}

QIcon bookletIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/hidrostatica-%1.png").arg(side), QSize(side, side));
    return icon;
}

} // namespace Assets
