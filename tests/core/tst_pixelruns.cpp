/*
 * Checks that PixelRuns::decode() restores what PixelRuns::encode() wrote and returns a null image
 * for damaged data. The helpers paint small pictures with different run patterns, or assemble
 * encoded data word by word. Such data is a header of four 32-bit words (magic, width, height,
 * format) followed by pairs of run length and pixel. The round trip uses the pictures, and the
 * refusal test uses both hand-built words and a valid encoding cut short.
 */
#include "PixelRuns.h"

#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace {

QImage opaquePicture()
{
    QImage image(37, 23, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0xFF, 0xC0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 1.5));
    painter.drawEllipse(QRectF(3.5, 2.5, 29, 17));
    return image;
}

QImage translucentPicture()
{
    QImage image(16, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(2, 2, 12, 5), QColor(0x80, 0x40, 0x20, 0x80));
    return image;
}

// Every pixel different from its neighbour: as many runs as pixels.
QImage noisyPicture()
{
    QImage image(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 50, y * 60, (x + y) % 2 ? 255 : 0));
    }
    return image;
}

// Stores each value in little-endian order whatever the host's byte order, so the hand-built data
// is the same on every machine.
QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray data;
    for (quint32 value : values) {
        const quint32 stored = qToLittleEndian(value);
        data.append(reinterpret_cast<const char *>(&stored), sizeof stored);
    }
    return data;
}

constexpr quint32 magic = 0x31525048;
constexpr quint32 rgb32 = QImage::Format_RGB32;

} // namespace

class TestPixelRuns : public QObject
{
    Q_OBJECT

private slots:
    void decodesWhatWasEncoded_data();
    void decodesWhatWasEncoded();
    void opaquePicturesStayOpaque();
    void refusesBrokenData_data();
    void refusesBrokenData();
};

void TestPixelRuns::decodesWhatWasEncoded_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::newRow("opaque, antialiased outline") << opaquePicture();
    QTest::newRow("translucent") << translucentPicture();
    QTest::newRow("a run for every pixel") << noisyPicture();
    QTest::newRow("one pixel") << QImage(1, 1, QImage::Format_RGB32);
}

void TestPixelRuns::decodesWhatWasEncoded()
{
    QFETCH(QImage, picture);
    const QImage decoded = PixelRuns::decode(PixelRuns::encode(picture));
    QCOMPARE(decoded.size(), picture.size());
    // Both sides are brought to one format, so this compares pixels only; the choice of format is
    // tested in opaquePicturesStayOpaque().
    QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestPixelRuns::opaquePicturesStayOpaque()
{
    // The input format has an alpha channel but no pixel uses it. The result must still be RGB32,
    // so the format has to follow from the pixels and not from the input's format.
    const QImage opaqueInAlphaFormat
            = opaquePicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(PixelRuns::decode(PixelRuns::encode(opaqueInAlphaFormat)).format(),
             QImage::Format_RGB32);
    QCOMPARE(PixelRuns::decode(PixelRuns::encode(translucentPicture())).format(),
             QImage::Format_ARGB32_Premultiplied);
}

void TestPixelRuns::refusesBrokenData_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray whole = PixelRuns::encode(opaquePicture());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << words({magic, 2, 2, rgb32});
    QTest::newRow("cut inside a word") << whole.left(whole.size() - 1);
    // Eight bytes are one whole run, a length and a pixel. The data still ends on a run boundary,
    // so only the pixel total reveals the loss.
    QTest::newRow("last run missing") << whole.left(whole.size() - 8);
    QTest::newRow("wrong magic") << words({magic + 1, 1, 1, rgb32, 1, 0xFF000000});
    QTest::newRow("zero width") << words({magic, 0, 1, rgb32, 1, 0xFF000000});
    QTest::newRow("huge side") << words({magic, 1u << 20, 1, rgb32, 1u << 20, 0xFF000000});
    QTest::newRow("unknown format") << words({magic, 1, 1, QImage::Format_Mono, 1, 0});
    // The second run alone fills the single pixel, so the total is right and the zero length is
    // the only reason to refuse.
    QTest::newRow("run of zero") << words({magic, 1, 1, rgb32, 0, 0, 1, 0xFF000000});
    QTest::newRow("runs overflow the picture") << words({magic, 2, 1, rgb32, 3, 0xFF000000});
    QTest::newRow("length without pixel") << words({magic, 1, 1, rgb32, 1});
}

void TestPixelRuns::refusesBrokenData()
{
    QFETCH(QByteArray, data);
    QVERIFY(PixelRuns::decode(data).isNull());
}

QTEST_GUILESS_MAIN(TestPixelRuns)
#include "tst_pixelruns.moc"
