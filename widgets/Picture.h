// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

// A built-in picture, drawn from its vector source. PNGs prepared at build time serve the common
// device pixel ratios (1 and 2), each decoded when its pixmap is first asked for; any other
// ratio is rendered once. Either way the pixmap is kept.
class Picture
{
public:
    Picture(const QString &name, QSize logicalSize);

    QString name() const { return m_name; }
    QSize logicalSize() const { return m_logicalSize; }
    QPixmap pixmap(qreal devicePixelRatio) const;

    // Decodes the PNG prepared for this ratio on another thread, so that the first pixmap() of a
    // window not shown yet need not decode it on the Qt thread.
    static void decodeAhead(const QString &name, qreal devicePixelRatio);

private:
    QPixmap load(qreal devicePixelRatio) const;
    QPixmap render(qreal devicePixelRatio) const;

    QString m_name;
    QSize m_logicalSize;
    mutable QHash<int, QPixmap> m_cache; // by ratio in thousandths
};
