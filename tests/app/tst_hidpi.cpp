// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Assets.h"
#include "ProgramWindows.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>
#include <memory>

// Run with QT_SCALE_FACTOR set (2 and 1.5): the windows must draw their pictures from the vector
// sources at the screen's ratio, not upscale the 1x pictures.
namespace {

// The window's background with its controls hidden: what is left is the picture.
QImage grabPicture(PictureWindow *window)
{
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    const QSize logical = window->picture().logicalSize().boundedTo(window->size());
    return window->grab(QRect(QPoint(0, 0), logical))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
}

// Opaque pixels of the picture where the two images differ by more than a rounding step.
int differingOpaquePixels(const QImage &shown, const QImage &picture, const QImage &reference)
{
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 255)
                continue;
            const QRgb a = shown.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > 2 || qAbs(qGreen(a) - qGreen(b)) > 2
                || qAbs(qBlue(a) - qBlue(b)) > 2)
                ++differing;
        }
    }
    return differing;
}

// The picture's vector source drawn straight at a ratio, without the program's own code.
QImage renderedSource(const Picture &picture, qreal ratio)
{
    const QSize pixels(int(std::ceil(picture.logicalSize().width() * ratio)),
                       int(std::ceil(picture.logicalSize().height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(Assets::picturePath(picture.name(), QStringLiteral(".svg")));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesAreDrawnAtTheScreenRatio_data();
    void picturesAreDrawnAtTheScreenRatio();
    void eachRatioIsPreparedOnce();
};

void TestHighDpi::initTestCase()
{
    CalculatorWindow probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    if (probe.devicePixelRatioF() <= 1.0)
        QSKIP("Needs QT_SCALE_FACTOR above 1");
}

void TestHighDpi::picturesAreDrawnAtTheScreenRatio_data()
{
    addWindowRows();
}

void TestHighDpi::picturesAreDrawnAtTheScreenRatio()
{
    QFETCH(WindowKind, kind);
    auto window = makeWindow(kind);
    window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const qreal ratio = window->devicePixelRatioF();
    const QImage shown = grabPicture(window.get());

    // Twice (or 1.5 times) the pixels of the logical size.
    const QSize logical = window->picture().logicalSize().boundedTo(window->size());
    QCOMPARE(shown.size(), QSize(int(std::ceil(logical.width() * ratio - 0.01)),
                                 int(std::ceil(logical.height() * ratio - 0.01))));

    // The same pixels as the vector source drawn at this ratio...
    const QImage atRatio
            = renderedSource(window->picture(), ratio).copy(QRect(QPoint(0, 0), shown.size()));
    QVERIFY(differingOpaquePixels(shown, atRatio, atRatio.convertToFormat(QImage::Format_RGB32))
            <= shown.width() / 100);

    // ...which is sharper than the 1x picture blown up: edges fall between the 1x pixels.
    const QImage upscaled
            = renderedSource(window->picture(), 1.0)
                      .scaled(atRatio.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    QVERIFY(differingOpaquePixels(shown, atRatio, upscaled) > shown.width());
}

void TestHighDpi::eachRatioIsPreparedOnce()
{
    const Picture picture(QStringLiteral("calculator"), QSize(500, 300));
    const QPixmap first = picture.pixmap(1.5);
    const QPixmap again = picture.pixmap(1.5);
    QCOMPARE(again.cacheKey(), first.cacheKey());
    QCOMPARE(first.size(), QSize(750, 450));
    QCOMPARE(first.devicePixelRatio(), 1.5);
    QCOMPARE(picture.pixmap(2.0).size(), QSize(1000, 600));
}

QTEST_MAIN(TestHighDpi)
#include "tst_hidpi.moc"
