// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Picture.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

Picture::Picture(const QString &name, QSize logicalSize)
    : m_name(name)
    , m_logicalSize(logicalSize)
{ }

QString Picture::resourcePath(const QString &name, const QString &suffix)
{
    return QStringLiteral(":/pictures/") + name + suffix;
}

QPixmap Picture::pixmap(qreal devicePixelRatio) const
{
    const int key = int(std::lround(devicePixelRatio * 1000));
    auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd())
        return *found;
    QPixmap pixmap = load(devicePixelRatio);
    m_cache.insert(key, pixmap);
    return pixmap;
}

QString Picture::preparedPath(const QString &name, qreal devicePixelRatio)
{
    if (qFuzzyCompare(devicePixelRatio, 1.0))
        return resourcePath(name, QStringLiteral(".png"));
    if (qFuzzyCompare(devicePixelRatio, 2.0))
        return resourcePath(name, QStringLiteral("@2x.png"));
    return {};
}

QPixmap Picture::load(qreal devicePixelRatio) const
{
    const QString path = preparedPath(m_name, devicePixelRatio);
    if (path.isEmpty())
        return render(devicePixelRatio);
    QImageReader reader(path, "png");
    QPixmap pixmap = QPixmap::fromImageReader(&reader);
    if (pixmap.isNull())
        return render(devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap Picture::render(qreal devicePixelRatio) const
{
    const QSize pixels(int(std::ceil(m_logicalSize.width() * devicePixelRatio)),
                       int(std::ceil(m_logicalSize.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath(m_name, QStringLiteral(".svg")));
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
