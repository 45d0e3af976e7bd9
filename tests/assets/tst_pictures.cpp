// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Assets.h"
#include "Picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Largest difference between the lightest and darkest value of any one channel that still
// reads as plain paper under a control.
constexpr int plainSpread = 6;
// Paper under dark text must be light.
constexpr int lightestPaperChannel = 224;

// Logical sizes, equal to the pixels at ratio 1; at ratio 2 the window pictures are 1582 x 1130.
const QSize windowPictureSize(791, 565);
const QSize calculatorPictureSize(500, 300);
constexpr int iconSide = 32;
// The 16 px icon has its own drawing on a 16 px grid.
constexpr int smallIconSide = 16;
// The path is joined from adjacent literals at compile time, so HIDRO_ASSET_DIR must be defined as
// a string literal.
const QString smallIconDrawing = QStringLiteral(HIDRO_ASSET_DIR "/hidrostatica-16.svg");

// Brings images to one format with 32 bits a pixel and colours not multiplied by alpha. survey()
// and largestChannelDifference() read rows as QRgb and depend on it. A null image stays null, so
// callers can still test for a failed load afterwards.
QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The PNG prepared at build time for a ratio, as it ships in the resources.
QImage prepared(const QString &name, qreal ratio)
{
    return argb(QImage(Assets::preparedPicturePath(name, ratio)));
}

// The picture as the program shows it: the prepared PNGs at ratios 1 and 2, the vector source
// rendered at run time at any other ratio.
QImage shown(const QString &name, QSize logicalSize, qreal ratio)
{
    return argb(Picture(name, logicalSize).pixmap(ratio).toImage());
}

// Stretches the drawing over the whole target, whatever its own proportions. A path that does not
// load gives a fully transparent image, not a null one, so a null check on the result would not
// notice it.
QImage renderSvg(const QString &path, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, and the drawing does not cover every pixel.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // Painting must be finished before the image is converted and returned.
    painter.end();
    return argb(image);
}

// The device pixels a logical rectangle touches at a ratio, rounded outwards.
QRect devicePixels(QRect logical, qreal ratio)
{
    // Rounding outwards includes pixels that the rectangle covers only in part. Columns 88 to 465
    // at ratio 1.5 start at floor(132) = 132 and end at ceil(699) - 1 = 698; rows 80 to 240 become
    // 120 to ceil(361.5) - 1 = 361.
    const QPoint topLeft(int(std::floor(logical.left() * ratio)),
                         int(std::floor(logical.top() * ratio)));
    // right() and bottom() name the last pixel inside, so adding 1 gives the outer edge to scale,
    // and taking 1 off afterwards makes it inclusive again.
    const QPoint bottomRight(int(std::ceil((logical.right() + 1) * ratio)) - 1,
                             int(std::ceil((logical.bottom() + 1) * ratio)) - 1);
    return QRect(topLeft, bottomRight);
}

// Inclusive pixel ranges as the layout gives them, "x0..x1 across, y0..y1 down".
QRect span(int x0, int x1, int y0, int y1)
{
    // Built from two corner points, a QRect includes both: 104 to 353 is 250 pixels wide.
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Extremes found by survey(). The starting values are the ones any pixel can only replace or
// equal, so an empty area keeps them and would satisfy the checks for opaque and for transparent
// alike. The two points mean something only when the matching value has dropped below 255; until
// then they stay at (0, 0).
struct AreaSurvey
{
    int minAlpha = 255;
    int maxAlpha = 0;
    int spread = 0;
    int darkestChannel = 255;
    QPoint mostTransparent;
    QPoint darkest;
};

// Gathers the extremes in one pass over the area. The image must come from argb() and the area
// must lie inside it, since rows are read through a raw pointer with no check of the column;
// callers test the bounds first.
AreaSurvey survey(const QImage &image, QRect area)
{
    AreaSurvey result;
    // Lows start at the top of the range and highs at the bottom, so the first pixel sets both.
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x];
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
            const int darkestHere = *std::min_element(channels, channels + 3);
            // A strict comparison keeps the first such pixel in reading order, which is the one
            // the failure message names.
            if (darkestHere < result.darkestChannel) {
                result.darkestChannel = darkestHere;
                result.darkest = QPoint(x, y);
            }
            if (qAlpha(pixel) < result.minAlpha) {
                result.minAlpha = qAlpha(pixel);
                result.mostTransparent = QPoint(x, y);
            }
            result.maxAlpha = std::max(result.maxAlpha, qAlpha(pixel));
        }
    }
    // Spread is measured within each channel, not between channels. An even cream of (245, 235,
    // 215) has spread 0, while red running from 240 to 244 and blue from 210 to 216 gives 6.
    for (int c = 0; c < 3; ++c)
        result.spread = std::max(result.spread, high[c] - low[c]);
    return result;
}

// Returns the largest step in any channel, alpha included, and counts the pixels that differ at
// all. Both images must be in the argb() format and of one size, as the loop follows a's
// dimensions and reads b at the same places. For example, (10, 20, 30, 255) against (12, 20, 29,
// 255) gives 2 and counts as one pixel.
int largestChannelDifference(const QImage &a, const QImage &b, int *differingPixels)
{
    int largest = 0;
    *differingPixels = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = lineA[x];
            const QRgb q = lineB[x];
            const int difference
                    = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (difference > 0)
                ++*differingPixels;
            largest = std::max(largest, difference);
        }
    }
    return largest;
}

QString describe(QPoint point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

// The side is a directory of its own: 32 gives "32/hidrostatica.png" under HIDRO_ICON_DIR.
QString iconFile(int side)
{
    return QStringLiteral(HIDRO_ICON_DIR "/%1/hidrostatica.png").arg(side);
}

// An area of a picture, checked at the common device pixel ratios.
struct PictureArea
{
    // Plain pointers, filled from string literals, which outlive the rows built from them.
    const char *tag;
    const char *name;
    QSize size;
    QRect area;
};

// Adds the columns as well as the rows, so a _data slot calls it once and adds no columns itself.
// Each area gives three rows: the three paper areas make nine.
void addAreaRows(std::initializer_list<PictureArea> areas)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("logicalSize");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<qreal>("ratio");
    for (const PictureArea &area : areas) {
        // 1.5 stands for the ratios without a prepared PNG, so each area is checked on the vector
        // route as well as on both PNGs.
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            // %g drops trailing zeros, giving tags such as "book page column at 1x" and "at 1.5x".
            QTest::addRow("%s at %gx", area.tag, ratio)
                    << QString::fromLatin1(area.name) << area.size << area.area << ratio;
        }
    }
}

} // namespace

// The slots go from loading to content: resources open at their size, prepared PNGs agree with
// their vector source, given areas are opaque or transparent, and icons keep to their pixel grid.
// Pixel checks pass through argb() and then survey() or largestChannelDifference(), with size or
// bounds compared beforehand.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void resourceIsReadableAtItsSize_data();
    void resourceIsReadableAtItsSize();
    void preparedPictureMatchesItsSource_data();
    void preparedPictureMatchesItsSource();
    void paperUnderControlsIsPlain_data();
    void paperUnderControlsIsPlain();
    void surroundIsTransparent_data();
    void surroundIsTransparent();
    void iconIsCrispWithinSixteenColours_data();
    void iconIsCrispWithinSixteenColours();
    void smallIconIsItsOwnDrawing_data();
    void smallIconIsItsOwnDrawing();
    void desktopIconHasItsSize_data();
    void desktopIconHasItsSize();
};

void TestPictures::resourceIsReadableAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("pixels");

    const struct
    {
        const char *name;
        QSize size;
    } pictures[] = {{"cover", windowPictureSize},
                    {"book", windowPictureSize},
                    {"calculator", calculatorPictureSize}};
    for (const auto &picture : pictures) {
        const QString name = QString::fromLatin1(picture.name);
        // The vector row holds the SVG's own declared size to the logical size, the same as the 1x
        // PNG.
        QTest::addRow("%s vector", picture.name)
                << Assets::picturePath(name, QStringLiteral(".svg")) << picture.size;
        QTest::addRow("%s PNG 1x", picture.name)
                << Assets::picturePath(name, QStringLiteral(".png")) << picture.size;
        QTest::addRow("%s PNG 2x", picture.name)
                << Assets::picturePath(name, QStringLiteral("@2x.png")) << picture.size * 2;
    }
    QTest::newRow("icon vector") << QStringLiteral(":/icons/hidrostatica.svg")
                                 << QSize(iconSide, iconSide);
    for (int side : {16, 32, 48, 64, 128}) {
        QTest::addRow("icon %d", side)
                << QStringLiteral(":/icons/hidrostatica-%1.png").arg(side) << QSize(side, side);
    }
}

void TestPictures::resourceIsReadableAtItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, pixels);

    QImageReader reader(path);
    // canRead() looks at the content, so a missing file and an unreadable one both stop here with
    // the reader's reason.
    QVERIFY2(reader.canRead(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
    // The reader gives the size ahead of the full read; the decoded image is measured again below,
    // so the announced and the real size must both be right.
    QCOMPARE(reader.size(), pixels);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), pixels);
}

void TestPictures::preparedPictureMatchesItsSource_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("logicalSize");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("cover 1x") << QStringLiteral("cover") << windowPictureSize << 1.0;
    QTest::newRow("cover 2x") << QStringLiteral("cover") << windowPictureSize << 2.0;
    QTest::newRow("book 1x") << QStringLiteral("book") << windowPictureSize << 1.0;
    QTest::newRow("book 2x") << QStringLiteral("book") << windowPictureSize << 2.0;
    QTest::newRow("calculator 1x") << QStringLiteral("calculator") << calculatorPictureSize << 1.0;
    QTest::newRow("calculator 2x") << QStringLiteral("calculator") << calculatorPictureSize << 2.0;
}

// Stale or differently rendered prepared pixels would make the picture change when the screen's
// scale changes; the prepared pixels must be what the vector source gives at that scale.
void TestPictures::preparedPictureMatchesItsSource()
{
    QFETCH(QString, name);
    QFETCH(QSize, logicalSize);
    QFETCH(qreal, ratio);

    const QImage pixels = prepared(name, ratio);
    QVERIFY2(!pixels.isNull(), "the prepared picture does not load");
    const QImage vector
            = renderSvg(Assets::picturePath(name, QStringLiteral(".svg")), logicalSize * ratio);
    // Must come before the pixel comparison, which reads both images by the first one's
    // dimensions.
    QCOMPARE(pixels.size(), vector.size());
    int differing = 0;
    const int largest = largestChannelDifference(pixels, vector, &differing);
    // The limit applies to each channel of each pixel: 250 against 252 passes anywhere, while a
    // single step of 3 fails however few pixels differ.
    QVERIFY2(largest <= 2,
             qPrintable(
                     QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(largest)));
}

void TestPictures::paperUnderControlsIsPlain_data()
{
    // Inclusive logical pixels. The index column starts at x = 104, where the first button of the
    // book window stands.
    addAreaRows({
            {"book index column", "book", windowPictureSize, span(104, 353, 112, 485)},
            {"book page column", "book", windowPictureSize, span(416, 673, 112, 489)},
            {"calculator controls", "calculator", calculatorPictureSize, span(88, 465, 80, 240)},
    });
}

void TestPictures::paperUnderControlsIsPlain()
{
    QFETCH(QString, name);
    QFETCH(QSize, logicalSize);
    QFETCH(QRect, area);
    QFETCH(qreal, ratio);

    const QImage image = shown(name, logicalSize, ratio);
    const QRect pixels = devicePixels(area, ratio);
    // survey() does not check bounds, and outward rounding can reach the last row or column of the
    // image.
    QVERIFY(image.rect().contains(pixels));
    const AreaSurvey found = survey(image, pixels);
    // Opacity comes first, because the colour of a see-through pixel is not what the reader would
    // see.
    QVERIFY2(found.minAlpha == 255,
             qPrintable(QStringLiteral("see-through paper at ") + describe(found.mostTransparent)));
    QVERIFY2(found.spread <= plainSpread,
             qPrintable(QStringLiteral("colours spread by %1").arg(found.spread)));
    // The constant is a floor for the darkest channel: 224 passes and 223 fails, even if the other
    // two channels are lighter.
    QVERIFY2(found.darkestChannel >= lightestPaperChannel,
             qPrintable(QStringLiteral("dark paper at ") + describe(found.darkest)));
}

void TestPictures::surroundIsTransparent_data()
{
    const QSize cover = windowPictureSize;
    const QSize book = windowPictureSize;
    const QSize sheet = calculatorPictureSize;
    // The strips overlap at the corners, and they end on the last pixel: 790 and 564 for the
    // window pictures, 499 and 299 for the calculator.
    addAreaRows({
            // The "Abrir Libro" button stands here on the window's own background.
            {"cover under the button", "cover", cover, span(16, 129, 16, 49)},
            {"cover left of the book", "cover", cover, span(0, 224, 0, 564)},
            {"cover above the book", "cover", cover, span(0, 790, 0, 43)},
            {"cover right of the book", "cover", cover, span(662, 790, 0, 564)},
            {"cover bottom edge", "cover", cover, span(0, 790, 562, 564)},
            {"book left of the boards", "book", book, span(0, 39, 0, 564)},
            {"book above the boards", "book", book, span(0, 790, 0, 59)},
            {"book right of the shadow", "book", book, span(776, 790, 0, 564)},
            {"book bottom edge", "book", book, span(0, 790, 560, 564)},
            {"calculator left edge", "calculator", sheet, span(0, 9, 0, 299)},
            {"calculator top edge", "calculator", sheet, span(0, 499, 0, 8)},
            {"calculator right edge", "calculator", sheet, span(496, 499, 0, 299)},
            {"calculator bottom edge", "calculator", sheet, span(0, 499, 295, 299)},
    });
}

// Around the drawing the window's own background shows, so the picture has no visible edge
// whatever the theme's colours.
void TestPictures::surroundIsTransparent()
{
    QFETCH(QString, name);
    QFETCH(QSize, logicalSize);
    QFETCH(QRect, area);
    QFETCH(qreal, ratio);

    const QImage image = shown(name, logicalSize, ratio);
    const QRect pixels = devicePixels(area, ratio);
    QVERIFY(image.rect().contains(pixels));
    const AreaSurvey found = survey(image, pixels);
    // One pixel with alpha 1 is enough to fail. At 1.5x the calculator's top edge, rows 0 to 8,
    // becomes device rows 0 to ceil(13.5) - 1 = 13, so the row shared with logical row 9 must be
    // clear too.
    QVERIFY2(found.maxAlpha == 0,
             qPrintable(QStringLiteral("opacity %1 in the surround").arg(found.maxAlpha)));
}

void TestPictures::iconIsCrispWithinSixteenColours_data()
{
    // Images are loaded or rendered while the rows are built; one that fails to load arrives as a
    // null image and is caught at the start of the test.
    QTest::addColumn<QImage>("icon");
    QTest::addColumn<int>("grid"); // the side of the drawing's pixel grid
    QTest::addColumn<int>("scale");

    const QString vector = QStringLiteral(":/icons/hidrostatica.svg");
    QTest::newRow("window icon") << QImage(QStringLiteral(":/icons/hidrostatica-32.png"))
                                 << iconSide << 1;
    QTest::newRow("vector at 32") << renderSvg(vector, QSize(32, 32)) << iconSide << 1;
    QTest::newRow("vector at 64") << renderSvg(vector, QSize(64, 64)) << iconSide << 2;
    QTest::newRow("vector at 96") << renderSvg(vector, QSize(96, 96)) << iconSide << 3;
    // Multiples of 32 only, so the division is exact: 256 / 32 gives cells of 8 x 8. A 48 px icon
    // would not divide into whole cells.
    for (const int side : {32, 64, 128, 256}) {
        QTest::addRow("desktop theme %d", side)
                << QImage(iconFile(side)) << iconSide << side / iconSide;
    }
    // A 16 px icon reduced from the 32 px drawing blends its cells into some fifty greys.
    QTest::newRow("window icon 16")
            << QImage(QStringLiteral(":/icons/hidrostatica-16.png")) << smallIconSide << 1;
    QTest::newRow("desktop theme 16") << QImage(iconFile(smallIconSide)) << smallIconSide << 1;
    // Drawn on whole pixels: twice the size, every drawn pixel is a plain 2 x 2 block.
    QTest::newRow("small vector at 32")
            << renderSvg(smallIconDrawing, QSize(32, 32)) << smallIconSide << 2;
}

void TestPictures::iconIsCrispWithinSixteenColours()
{
    QFETCH(QImage, icon);
    QFETCH(int, grid);
    QFETCH(int, scale);

    QVERIFY(!icon.isNull());
    const QImage image = argb(icon);
    // Ties grid and scale to the real size, so the corner of each pixel's cell below is always
    // inside the image.
    QCOMPARE(image.size(), QSize(grid * scale, grid * scale));

    // Whole pixel values are collected, so one grey at two opacities counts as two colours.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            colours.insert(pixel);
            // A grey portrait: no tint in any pixel.
            QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                     qPrintable(QStringLiteral("coloured pixel at ") + describe(QPoint(x, y))));
            // Every grid cell is one colour: no blended edge between two cells.
            const QRgb cell = image.pixel(x - x % scale, y - y % scale);
            // The cell's top left pixel stands for the cell: at scale 3, pixel (7, 4) is compared
            // with (6, 3). At scale 1 a pixel is its own cell, and blending can show only in the
            // colour count.
            QVERIFY2(pixel == cell,
                     qPrintable(QStringLiteral("blended pixel at ") + describe(QPoint(x, y))));
        }
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
}

void TestPictures::smallIconIsItsOwnDrawing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("window icon") << QStringLiteral(":/icons/hidrostatica-16.png");
    QTest::newRow("desktop theme") << iconFile(smallIconSide);
}

// Both places that carry a 16 px icon must carry the 16 px drawing, not a reduction of the large
// one; and the drawing must cover every pixel, since a pixel left out shows as a hole.
void TestPictures::smallIconIsItsOwnDrawing()
{
    QFETCH(QString, path);

    const QImage icon = argb(QImage(path));
    QVERIFY2(!icon.isNull(), qPrintable(path));
    const QImage drawing = renderSvg(smallIconDrawing, QSize(smallIconSide, smallIconSide));
    QCOMPARE(icon.size(), drawing.size());
    int differing = 0;
    const int largest = largestChannelDifference(icon, drawing, &differing);
    // No tolerance here, unlike the window pictures: a single differing pixel fails.
    QVERIFY2(differing == 0,
             qPrintable(
                     QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(largest)));
    const AreaSurvey found = survey(icon, icon.rect());
    QVERIFY2(found.minAlpha == 255,
             qPrintable(QStringLiteral("see-through pixel at ") + describe(found.mostTransparent)));
}

void TestPictures::desktopIconHasItsSize_data()
{
    QTest::addColumn<int>("side");
    for (const int side : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", side, side) << side;
}

void TestPictures::desktopIconHasItsSize()
{
    QFETCH(int, side);

    const QString path = iconFile(side);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // A file that is not a readable image gives an invalid size, which also fails the comparison.
    QCOMPARE(QImageReader(path).size(), QSize(side, side));
}

// QPixmap, used by shown(), needs the GUI application object this macro creates.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
