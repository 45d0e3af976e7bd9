/*
 * Supplies a named picture as a pixmap for a given device pixel ratio. pixmap() looks in the cache
 * first, then load() tries a prepared PNG, and render() draws the SVG when there is none to use.
 */
#include "ui/Picture.h"

#include <QFile>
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
    // Ratios are keyed in whole thousandths, so 1.25 becomes 1250 and tiny floating-point
    // differences share one entry.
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
    QString prepared;
    if (qFuzzyCompare(devicePixelRatio, 1.0))
        prepared = resourcePath(m_name, QStringLiteral(".png"));
    else if (qFuzzyCompare(devicePixelRatio, 2.0))
        prepared = resourcePath(m_name, QStringLiteral("@2x.png"));
    // Ratios other than 1 and 2 leave the path empty; they, and a PNG that is missing or fails to
    // load, go on to the SVG.
    if (!prepared.isEmpty() && QFile::exists(prepared)) {
        QPixmap pixmap(prepared);
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(devicePixelRatio);
            return pixmap;
        }
    }
    return render(devicePixelRatio);
}

QPixmap Picture::render(qreal devicePixelRatio) const
{
    // Rounded up so that no part is cut off: a width of 73 at 1.25 is 91.25 and takes 92 pixels.
    const QSize pixels(int(std::ceil(m_logicalSize.width() * devicePixelRatio)),
                       int(std::ceil(m_logicalSize.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath(m_name, QStringLiteral(".svg")));
    // If the SVG cannot be read, the image stays transparent at the right size.
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
