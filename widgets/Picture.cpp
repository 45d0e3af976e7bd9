// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Picture.h"

#include "Assets.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

Picture::Picture(const QString &name, QSize logicalSize)
    : m_name(name)
    , m_logicalSize(logicalSize)
{ }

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

QPixmap Picture::load(qreal devicePixelRatio) const
{
    const QString path = Assets::preparedPicturePath(m_name, devicePixelRatio);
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
    QSvgRenderer renderer(Assets::picturePath(m_name, QStringLiteral(".svg")));
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
