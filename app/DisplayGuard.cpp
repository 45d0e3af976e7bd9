#include "DisplayGuard.h"

#include <QList>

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

QString DisplayGuard::cannotOpenDisplay()
{
    const QString x11 = environment("DISPLAY");
    const QString wayland = environment("WAYLAND_DISPLAY");
    QString display;
    if (!x11.isEmpty())
        display = QStringLiteral("la pantalla «%1»").arg(x11);
    else if (!wayland.isEmpty())
        display = QStringLiteral("la pantalla Wayland «%1»").arg(wayland);
    else
        display = QStringLiteral("la pantalla gráfica «%1»").arg(environment("QT_QPA_PLATFORM"));
    return QStringLiteral("hidrostatica: no se puede abrir %1; compruebe que la sesión de "
                          "escritorio está en marcha y que es la suya.")
            .arg(display);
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
        // What the toolkit said before giving up (which plugin, which display) is for its
        // developers; the user gets one line that says what to do.
        printProblem(cannotOpenDisplay());
        std::_Exit(failureStatus);
    }
    heldMessages.append({type, QString::fromUtf8(context.category), message});
}
