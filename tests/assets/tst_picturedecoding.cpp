// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramWindows.h"

#include <QFile>
#include <QImageIOPlugin>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

QStringList &pngReads()
{
    static QStringList reads;
    return reads;
}

QString describeRead(QIODevice *device)
{
    const auto *file = qobject_cast<QFile *>(device);
    const QString name = file ? file->fileName() : QStringLiteral("<memory>");
    // The signature, then the IHDR chunk: length, type, width, height (big-endian).
    const QByteArray header = device->peek(24);
    if (header.size() < 24)
        return name + QStringLiteral(" (no header)");
    const quint32 width = qFromBigEndian<quint32>(header.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(header.constData() + 20);
    return QStringLiteral("%1 %2x%3").arg(name).arg(width).arg(height);
}

// The reads of the window pictures, leaving out the window icon's sizes.
QStringList pictureReads()
{
    QStringList reads = pngReads();
    reads.removeIf([](const QString &read) { return read.startsWith(QLatin1String(":/icons/")); });
    return reads;
}

} // namespace

// When a PNG is read, Qt asks the image format plugins for "png" before its own handler. This
// one, built into the test, notes each PNG it is asked about (resource name and size) and
// declines, so Qt's own handler reads it as it would in the program.
class PngReadLog : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "pngreadlog.json")

public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        if (format == "png" && device && device->isReadable())
            pngReads().append(describeRead(device));
        return {};
    }

    QImageIOHandler *create(QIODevice *, const QByteArray &) const override { return nullptr; }
};

Q_IMPORT_PLUGIN(PngReadLog)

class TestPictureDecoding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void onlyTheRatioAskedForIsDecoded_data();
    void onlyTheRatioAskedForIsDecoded();
    void windowDecodesItsPictureAtItsFirstPaint_data();
    void windowDecodesItsPictureAtItsFirstPaint();
};

void TestPictureDecoding::init()
{
    pngReads().clear();
}

void TestPictureDecoding::onlyTheRatioAskedForIsDecoded_data()
{
    QTest::addColumn<QList<qreal>>("ratios"); // asked for in this order
    QTest::addColumn<QStringList>("reads");

    const QString cover = QStringLiteral(":/pictures/cover.png 791x565");
    const QString cover2x = QStringLiteral(":/pictures/cover@2x.png 1582x1130");
    QTest::newRow("1x") << QList<qreal>{1.0} << QStringList{cover};
    QTest::newRow("2x") << QList<qreal>{2.0} << QStringList{cover2x};
    QTest::newRow("1x asked again") << QList<qreal>{1.0, 1.0, 1.0} << QStringList{cover};
    QTest::newRow("2x, then 1x, then both again")
            << QList<qreal>{2.0, 1.0, 2.0, 1.0} << QStringList{cover2x, cover};
    // No PNG for this ratio: the vector source is rendered instead of a PNG being scaled.
    QTest::newRow("1.5x") << QList<qreal>{1.5, 1.5} << QStringList{};
}

void TestPictureDecoding::onlyTheRatioAskedForIsDecoded()
{
    QFETCH(QList<qreal>, ratios);
    QFETCH(QStringList, reads);

    const Picture picture(QStringLiteral("cover"), QSize(791, 565));
    QVERIFY(pngReads().isEmpty());
    for (const qreal ratio : ratios)
        QVERIFY(!picture.pixmap(ratio).isNull());
    QCOMPARE(pictureReads(), reads);
}

void TestPictureDecoding::windowDecodesItsPictureAtItsFirstPaint_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // logical pixels
    QTest::newRow("cover") << WindowKind::Cover << QStringLiteral("cover") << QSize(791, 565);
    QTest::newRow("book") << WindowKind::Book << QStringLiteral("book") << QSize(791, 565);
    QTest::newRow("calculator") << WindowKind::Calculator << QStringLiteral("calculator")
                                << QSize(500, 300);
}

// Building a window (the cover at start-up, the book when it is opened) reads no picture; its
// first paint reads its own picture at the screen's ratio only, and later paints read nothing.
// Run at the ratios that have a PNG: 1, and 2 with QT_SCALE_FACTOR=2.
void TestPictureDecoding::windowDecodesItsPictureAtItsFirstPaint()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, name);
    QFETCH(QSize, size);

    auto window = makeWindow(kind);
    QCOMPARE(pictureReads(), QStringList());
    window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const qreal ratio = window->devicePixelRatioF();
    QString suffix;
    if (qFuzzyCompare(ratio, 1.0))
        suffix = QStringLiteral(".png");
    else if (qFuzzyCompare(ratio, 2.0))
        suffix = QStringLiteral("@2x.png");
    else
        QSKIP("No PNG is prepared for this screen's ratio");
    window->repaint();
    window->repaint();
    const QSize pixels = size * ratio;
    QCOMPARE(pictureReads(), QStringList{QStringLiteral(":/pictures/%1%2 %3x%4")
                                                 .arg(name, suffix)
                                                 .arg(pixels.width())
                                                 .arg(pixels.height())});
}

QTEST_MAIN(TestPictureDecoding)
#include "tst_picturedecoding.moc"
