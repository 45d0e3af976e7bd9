// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time helper: renders an SVG picture at a given pixel size, with the same renderer and
// the same painter set-up the program uses when it draws a picture at run time, into a PNG. The
// target's folder is created if it is missing.
//
//   svgrender <source.svg> <target.png> <width> <height>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool svgWarned = false;

// A picture must render as drawn: whatever the SVG renderer warns about (an unresolved
// reference, a malformed value) fails the build instead of scrolling past.
void reportMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fromSvg = context.category && qstrncmp(context.category, "qt.svg", 6) == 0;
    if (fromSvg)
        svgWarned = true;
    else if (type < QtCriticalMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return; // the platform's run-time directory does not matter here
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int fail(const char *message, const QString &detail)
{
    std::fprintf(stderr, "svgrender: %s %s\n", message, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text in the pictures needs the font database, which needs a platform; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(reportMessage);
    QGuiApplication application(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 5)
        return fail("usage: svgrender <source.svg> <target.png> <width> <height>", QString());
    const QString source = arguments.at(1);
    const QString target = arguments.at(2);
    bool widthOk = false;
    bool heightOk = false;
    const QSize pixels(arguments.at(3).toInt(&widthOk), arguments.at(4).toInt(&heightOk));
    if (!widthOk || !heightOk || pixels.isEmpty())
        return fail("bad size", arguments.at(3) + QLatin1Char('x') + arguments.at(4));

    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail("cannot read", source);

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (svgWarned)
        return fail("the renderer does not draw all of", source);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return fail("cannot create", folder);
    if (!image.save(target, "PNG"))
        return fail("cannot write", target);
    return 0;
}
