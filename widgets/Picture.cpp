// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Picture.h"

#include "Assets.h"

#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPromise>
#include <QSvgRenderer>
#include <QThreadPool>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Serves pixmaps of a named picture, one for each device pixel ratio, from the cache, a prepared
// PNG or the SVG, tried in that order. decodeAhead() may start the PNG early: it leaves a future
// in the table below, under this mutex, and load() removes it and waits for the image. Where no
// prepared PNG applies or none can be read, render() draws the SVG.
QMutex decodingMutex;
QHash<QString, QFuture<QImage>> decoding; // by resource path, each taken once

QImage decodePng(const QString &path)
{
    QImageReader reader(path, "png");
    return reader.read();
}

// The image decoded ahead for this resource, waiting for it if it is still being decoded; a
// null image when none was.
QImage takeDecoded(const QString &path)
{
    QFuture<QImage> future;
    {
        const QMutexLocker locker(&decodingMutex);
        // Only the removal is locked; the wait happens after the lock is released, so one slow
        // decoding does not hold up other pictures. A path not in the table yields a default
        // future, which is not valid.
        future = decoding.take(path);
    }
    return future.isValid() ? future.result() : QImage();
}

} // namespace

Picture::Picture(const QString &name, QSize logicalSize)
    : m_name(name)
    , m_logicalSize(logicalSize)
{ }

void Picture::decodeAhead(const QString &name, qreal devicePixelRatio)
{
    const QString path = Assets::preparedPicturePath(name, devicePixelRatio);
    const QMutexLocker locker(&decodingMutex);
    if (path.isEmpty() || decoding.contains(path))
        return;
    auto promise = std::make_shared<QPromise<QImage>>();
    decoding.insert(path, promise->future());
    // Must come before the future can be taken, since waiting on a QFuture relies on its started
    // state. The mutex is still held here.
    promise->start();
    QThreadPool::globalInstance()->start([promise, path] {
        promise->addResult(decodePng(path));
        promise->finish();
    });
}

QPixmap Picture::pixmap(qreal devicePixelRatio) const
{
    // 1.25 becomes 1250; ratios that round to the same thousandth share a pixmap.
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
    QImage decoded = takeDecoded(path);
    if (decoded.isNull())
        decoded = decodePng(path);
    QPixmap pixmap = QPixmap::fromImage(std::move(decoded));
    if (pixmap.isNull())
        return render(devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap Picture::render(qreal devicePixelRatio) const
{
    // Rounded up so that no part is cut off: 49 logical pixels at 1.25 are 61.25, hence 62.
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
    // Set only after drawing, which works in device pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
