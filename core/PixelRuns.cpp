/*
 * Packs a picture into a header and a list of pixel runs, and rebuilds it from them. Encoding
 * first settles on one of two 32-bit pixel formats, then scans the rows as a single sequence and
 * writes a run whenever the pixel changes. Decoding checks the header before it allocates the
 * image, then checks each run before filling, so a run never writes beyond the last pixel. Both
 * directions go through the same word helpers, which fix the byte order whatever the machine.
 */
#include "PixelRuns.h"

#include <QtEndian>

#include <algorithm>

namespace PixelRuns {

namespace {

constexpr quint32 magic = 0x31525048; // "HPR1"
constexpr qsizetype headerWords = 4;
// Inclusive limit of 32768 a side, checked before allocating; it also keeps the casts of width and
// height to int exact.
constexpr quint32 largestSide = 1 << 15;

void appendWord(QByteArray &data, quint32 word)
{
    const quint32 stored = qToLittleEndian(word);
    data.append(reinterpret_cast<const char *>(&stored), sizeof stored);
}

quint32 wordAt(QByteArrayView data, qsizetype index)
{
    // The index counts words, not bytes. Reading through the pointer overload puts no alignment
    // demand on the data.
    return qFromLittleEndian<quint32>(data.data() + index * qsizetype(sizeof(quint32)));
}

bool isOpaque(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        if (!std::all_of(row, row + pixels.width(),
                         [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

QByteArray encode(const QImage &image)
{
    // An opaque picture is kept opaque: a pixmap takes such an image as it is, where one with
    // an alpha channel is first searched for transparency and converted.
    const QImage::Format format
            = isOpaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = image.convertToFormat(format);
    QByteArray data;
    appendWord(data, magic);
    appendWord(data, quint32(pixels.width()));
    appendWord(data, quint32(pixels.height()));
    appendWord(data, quint32(format));
    quint32 runPixel = 0;
    quint32 runLength = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // The length test matters for the first pixel: without it, a picture starting with
            // pixel value 0 would match the initial runPixel.
            if (runLength > 0 && row[x] == runPixel) {
                ++runLength;
                continue;
            }
            if (runLength > 0) {
                appendWord(data, runLength);
                appendWord(data, runPixel);
            }
            runPixel = row[x];
            runLength = 1;
        }
    }
    // The loop writes a run only when the next one starts, so the last is still pending here.
    // Pixels A A B give the words 2 A 1 B.
    if (runLength > 0) {
        appendWord(data, runLength);
        appendWord(data, runPixel);
    }
    return data;
}

QImage decode(QByteArrayView data)
{
    const qsizetype words = data.size() / qsizetype(sizeof(quint32));
    if (data.size() % qsizetype(sizeof(quint32)) != 0 || words < headerWords
        || wordAt(data, 0) != magic)
        return {};
    const quint32 width = wordAt(data, 1);
    const quint32 height = wordAt(data, 2);
    const auto format = QImage::Format(wordAt(data, 3));
    if (width == 0 || height == 0 || width > largestSide || height > largestSide)
        return {};
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    if ((words - headerWords) % 2 != 0)
        return {};

    QImage image(int(width), int(height), format);
    if (image.isNull())
        return {};
    // The image's rows lie one after the other, so the runs fill it as one stretch.
    const qint64 total = qint64(width) * height;
    auto *pixels = reinterpret_cast<quint32 *>(image.bits());
    qint64 filled = 0;
    for (qsizetype index = headerWords; index < words; index += 2) {
        const quint32 length = wordAt(data, index);
        // Compared with the room left: with 10 pixels in total and 7 filled, a length of 4 is
        // refused.
        if (length == 0 || length > total - filled)
            return {};
        std::fill_n(pixels + filled, length, wordAt(data, index + 1));
        filled += length;
    }
    // Runs that end early leave pixels unset, so such an image is dropped.
    return filled == total ? image : QImage();
}

} // namespace PixelRuns
