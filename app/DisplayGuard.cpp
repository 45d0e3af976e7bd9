// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayGuard.h"

#include <QList>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

QList<HeldMessage> heldMessages;

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

} // namespace

std::optional<QString> DisplayGuard::missingDisplay()
{
    // A platform chosen by hand (offscreen, vnc, …) needs no display of the desktop's.
    if (!environment("QT_QPA_PLATFORM").isEmpty())
        return std::nullopt;
    if (!environment("DISPLAY").isEmpty() || !environment("WAYLAND_DISPLAY").isEmpty())
        return std::nullopt;
    return QStringLiteral("hidrostatica: no hay pantalla gráfica (DISPLAY y WAYLAND_DISPLAY "
                          "están vacías); inicie el programa desde una sesión de escritorio.");
}

void DisplayGuard::printProblem(const QString &problem)
{
    std::fputs(problem.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

namespace {

// The platform plugins the toolkit tried, from its own messages, in the order it tried them.
struct TriedPlugin
{
    QString name;
    bool found = false;
};

QList<TriedPlugin> triedPlugins()
{
    static const QRegularExpression attempt(
            QStringLiteral("^Could not (find|load) the Qt platform plugin \"([^\"]+)\""));
    QList<TriedPlugin> tried;
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const QRegularExpressionMatch match = attempt.match(message.text);
        if (match.hasMatch())
            tried.append({match.captured(2), match.captured(1) == QLatin1String("load")});
    }
    return tried;
}

// The plugin the user's display needs: the one asked for by hand, else Wayland's when a Wayland
// display is named, else X11's.
QString wantedPlugin()
{
    const QString asked = environment("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0);
    if (!asked.isEmpty())
        return asked.section(QLatin1Char(':'), 0, 0);
    if (!environment("WAYLAND_DISPLAY").isEmpty())
        return QStringLiteral("wayland");
    return QStringLiteral("xcb");
}

// The Debian package that holds a platform plugin, where it is one of the desktop's.
QString packageOf(const QString &plugin)
{
    if (plugin.startsWith(QLatin1String("wayland")))
        return QStringLiteral("qt6-wayland");
    if (plugin == QLatin1String("xcb"))
        return QStringLiteral("qt6-qpa-plugins");
    return {};
}

QString displayFor(const QString &plugin)
{
    const auto named = [](const char *variable, const QString &named, const QString &unnamed) {
        const QString display = environment(variable);
        return display.isEmpty() ? unnamed : named.arg(display);
    };
    if (plugin.startsWith(QLatin1String("wayland"))) {
        return named("WAYLAND_DISPLAY", QStringLiteral("la pantalla Wayland «%1»"),
                     QStringLiteral("una pantalla Wayland (WAYLAND_DISPLAY está vacía)"));
    }
    if (plugin == QLatin1String("xcb")) {
        return named("DISPLAY", QStringLiteral("la pantalla «%1»"),
                     QStringLiteral("una pantalla X11 (DISPLAY está vacía)"));
    }
    return QStringLiteral("la pantalla gráfica");
}

} // namespace

QString DisplayGuard::cannotOpenDisplay()
{
    const QList<TriedPlugin> tried = triedPlugins();
    if (tried.isEmpty()) {
        return QStringLiteral("hidrostatica: la biblioteca gráfica Qt no ha podido abrir ninguna "
                              "pantalla.");
    }
    const QString wanted = wantedPlugin();
    TriedPlugin plugin = tried.first();
    for (const TriedPlugin &candidate : tried) {
        if (candidate.name == wanted)
            plugin = candidate;
    }
    if (plugin.found) {
        return QStringLiteral("hidrostatica: no se puede abrir %1 con el módulo de pantalla "
                              "«%2» de Qt.")
                .arg(displayFor(plugin.name), plugin.name);
    }
    const QString package = packageOf(plugin.name);
    if (package.isEmpty())
        return QStringLiteral("hidrostatica: falta el módulo de pantalla «%1» de Qt.")
                .arg(plugin.name);
    return QStringLiteral("hidrostatica: falta el módulo de pantalla «%1» de Qt; instale el "
                          "paquete %2.")
            .arg(plugin.name, package);
}

DisplayGuard::DisplayGuard()
    : m_previous(qInstallMessageHandler(&DisplayGuard::holdMessage))
{ }

DisplayGuard::~DisplayGuard()
{
    finish();
}

void DisplayGuard::finish()
{
    if (std::exchange(m_finished, true))
        return;
    qInstallMessageHandler(m_previous);
    const QList<HeldMessage> messages = std::exchange(heldMessages, {});
    for (const HeldMessage &message : messages) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        if (m_previous)
            m_previous(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
}

void DisplayGuard::holdMessage(QtMsgType type, const QMessageLogContext &context,
                               const QString &message)
{
    if (type == QtFatalMsg) {
        // What the toolkit said before giving up is for its developers; the user gets one line
        // that names the cause: a platform plugin that is missing (and its package), or the
        // display that its plugin could not open.
        printProblem(cannotOpenDisplay());
        std::_Exit(failureStatus);
    }
    heldMessages.append({type, QString::fromUtf8(context.category), message});
}
