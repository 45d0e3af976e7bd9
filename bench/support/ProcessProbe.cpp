// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessProbe.h"

#include "BenchClock.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// How long the loop is watched after the book's paint: what the opening leaves behind.
constexpr int afterOpeningMs = 400;
// Between two steps of a journey: the program is idle again by then.
constexpr int pauseMs = 1000;
constexpr int toggleMs = 300; // after ticking "Leer"
// Counted down by waitUntilSpeaking() in steps of 10 ms.
constexpr int speakingLimitMs = 10000;
constexpr int heardMs = 1000; // the page is heard this long before "Salir"
constexpr int stoppedMs = 300; // the server stopped this long before "Salir"
constexpr int silentReadingMs = 1500; // no voice to wait for: "Salir" comes after this
// The exit status of every journey that cannot go on, with the reason on stderr; a finished
// measurement leaves with 0.
constexpr int missingControlStatus = 3;

// A "VmRSS:     1234 kB" line of /proc/self/status, in kB; -1 if missing.
long statusKb(const QByteArray &status, const QByteArray &field)
{
    for (const QByteArray &line : status.split('\n')) {
        // The colon belongs to the prefix, so that a longer field name starting the same way does
        // not match. "VmRSS: 1234 kB" loses its first six characters, is trimmed to "1234 kB" and
        // yields 1234.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

[[noreturn]] void reportMemoryAndLeave()
{
    QFile file(QStringLiteral("/proc/self/status"));
    // If the file cannot be opened, the empty status makes both figures -1.
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::printf("MEMORY rss_kb=%ld peak_kb=%ld\n", statusKb(status, "VmRSS"),
                statusKb(status, "VmHWM"));
    // std::_Exit() runs no destructors or exit handlers and need not flush stdio, so the line has
    // to be flushed first.
    std::fflush(stdout);
    std::_Exit(0);
}

[[noreturn]] void leave()
{
    std::fflush(stdout);
    std::_Exit(0);
}

// The value is the argument right after the name. A missing name, a name at the end, a non-number
// and a negative number all give -1, which callers read as "not asked for"; 0 is a valid delay.
int intArgument(const QString &name)
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return -1;
    bool ok = false;
    const int value = arguments.at(at + 1).toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

QString stringArgument(const QString &name)
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// The private sound server of the benchmark session (bench/session.sh), or 0 without one.
pid_t soundServerPid()
{
    QFile file(qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(file.readAll().trimmed().toInt());
}

} // namespace

ProcessProbe::ProcessProbe(Controls controls, std::function<bool()> isSpeaking, QObject *parent)
    : QObject(parent)
    , m_controls(std::move(controls))
    , m_isSpeaking(std::move(isSpeaking))
    , m_steadyMs(intArgument(QStringLiteral("--steady-ms")))
    , m_openAfterMs(intArgument(QStringLiteral("--open-after-ms")))
    , m_page(QCoreApplication::arguments().contains(QStringLiteral("--page")))
    , m_salir(stringArgument(QStringLiteral("--salir")))
{
    if (m_openAfterMs >= 0)
        m_click = std::make_unique<XClick>(); // connected before anything is timed
    // A chain of steps: each one that waits for a paint sets m_afterPaint and arms m_paint. The
    // function is moved out before it runs, so that it runs once per arming and a step could set
    // the next one without destroying the function being executed.
    connect(&m_paint, &PaintWaiter::painted, this, [this] {
        if (const std::function<void()> next = std::exchange(m_afterPaint, {}))
            next();
    });
    m_afterPaint = [this] {
        coverPainted();
    };
    m_paint.arm(PaintWaiter::windowNamed(m_controls.cover));
}

ProcessProbe::~ProcessProbe() = default;

void ProcessProbe::coverPainted()
{
    // --steady-ms wins when both delays are given; the book is then never opened.
    if (m_steadyMs >= 0) {
        QTimer::singleShot(m_steadyMs, this, [] { reportMemoryAndLeave(); });
        return;
    }
    // Leaves without tearing down: the figure is the time to the first painted window.
    if (m_openAfterMs < 0)
        leave();
    // m_click exists here: it is created when m_openAfterMs is not negative, and leave() does not
    // return in the other case.
    if (!m_click->isConnected()) {
        std::fprintf(stderr, "no X display to click on\n");
        std::_Exit(missingControlStatus);
    }
    QTimer::singleShot(m_openAfterMs, this, &ProcessProbe::openBook);
}

void ProcessProbe::openBook()
{
    m_afterPaint = [this] {
        bookPainted();
    };
    // Paint waiter and stall meter are set going before the click, so that neither a quick paint
    // nor the first stall after the click is missed.
    m_paint.arm(PaintWaiter::windowNamed(m_controls.book));
    m_stalls.start();
    clickOrLeave(m_controls.open, &m_clickedNs);
}

void ProcessProbe::bookPainted()
{
    m_paintedMs = BenchClock::msBetween(m_clickedNs, BenchClock::nowNs());
    QTimer::singleShot(afterOpeningMs, this, &ProcessProbe::openingWatched);
}

void ProcessProbe::openingWatched()
{
    // Stopped before printing, so that the output itself cannot count as a stall.
    m_stalls.stop();
    std::printf("OPEN painted_ms=%.3f stall_ms=%.3f stall_at_ms=%.3f\n", m_paintedMs,
                m_stalls.longestMs(),
                BenchClock::msBetween(m_clickedNs, m_stalls.longestEndedNs()));
    std::fflush(stdout);
    if (m_page)
        QTimer::singleShot(pauseMs, this, &ProcessProbe::showPage);
    else
        nextAfterPage();
}

void ProcessProbe::showPage()
{
    auto *box = qobject_cast<QAbstractScrollArea *>(find(m_controls.pageText));
    if (!box) {
        std::fprintf(stderr, "no text box %s\n", qPrintable(m_controls.pageText));
        std::_Exit(missingControlStatus);
    }
    m_afterPaint = [this] {
        std::printf("PAGE painted_ms=%.3f\n",
                    BenchClock::msBetween(m_clickedNs, BenchClock::nowNs()));
        std::fflush(stdout);
        nextAfterPage();
    };
    // A scroll area draws its content on its viewport, so the text's paint event goes there and
    // not to the box. The click below overwrites m_clickedNs, which the OPEN line has used by
    // then.
    m_paint.arm(PaintWaiter::widget(box->viewport()));
    clickOrLeave(m_controls.page, &m_clickedNs);
}

void ProcessProbe::nextAfterPage()
{
    if (m_salir.isEmpty())
        leave();
    QTimer::singleShot(pauseMs, this, &ProcessProbe::readAloud);
}

void ProcessProbe::readAloud()
{
    if (m_controls.readAloud.isEmpty()) {
        clickExit();
        return;
    }
    clickOrLeave(m_controls.readAloud);
    QTimer::singleShot(toggleMs, this, [this] {
        clickOrLeave(m_controls.reading);
        // An empty m_isSpeaking must not be called, and with the server stopped from the start no
        // speech is waited for; both cases click after a fixed delay instead.
        if (m_salir == QStringLiteral("stopped-before") || !m_isSpeaking) {
            QTimer::singleShot(silentReadingMs, this, &ProcessProbe::clickExit);
            return;
        }
        waitUntilSpeaking(speakingLimitMs);
    });
}

// Polls by timer rather than in a loop, so that the event loop stays free to start the speech.
// Each round passes on 10 ms less: 10000 allows a thousand waits before the process gives up.
void ProcessProbe::waitUntilSpeaking(int leftMs)
{
    if (!m_isSpeaking()) {
        if (leftMs <= 0) {
            std::fprintf(stderr, "the page is not read aloud\n");
            std::_Exit(missingControlStatus);
        }
        QTimer::singleShot(10, this, [this, leftMs] { waitUntilSpeaking(leftMs - 10); });
        return;
    }
    QTimer::singleShot(heardMs, this, [this] {
        if (m_salir != QStringLiteral("stopped")) {
            clickExit();
            return;
        }
        const pid_t server = soundServerPid();
        // Zero and negative pids are refused before kill(), which would take them as process
        // groups, 0 being the caller's own.
        if (server <= 0 || ::kill(server, SIGSTOP) != 0) {
            std::fprintf(stderr, "no sound server of the session to stop\n");
            std::_Exit(missingControlStatus);
        }
        QTimer::singleShot(stoppedMs, this, &ProcessProbe::clickExit);
    });
}

void ProcessProbe::clickExit()
{
    qint64 sentNs = 0;
    // The click goes out before anything is printed, and the line is flushed at once because the
    // program may end soon after.
    clickOrLeave(m_controls.exit, &sentNs);
    std::printf("SALIR clicked_ns=%lld\n", static_cast<long long>(sentNs));
    std::fflush(stdout);
    // The program ends as it does on "Salir"; startup.py sees the process go.
}

// Tries each top-level window, then its descendants at any depth, and returns the first match or
// null. Object names have to be unique across the windows, as the order of the windows is not
// fixed.
QWidget *ProcessProbe::find(const QString &name) const
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name)
            return window;
        if (auto *found = window->findChild<QWidget *>(name))
            return found;
    }
    return nullptr;
}

void ProcessProbe::clickOrLeave(const QString &name, qint64 *sentNs)
{
    // A send time of 0 means that no click was made, and ends the process. Callers that do not
    // need the time leave sentNs null.
    const qint64 sent = m_click->click(find(name));
    if (sent == 0) {
        std::fprintf(stderr, "no %s shown to click\n", qPrintable(name));
        std::_Exit(missingControlStatus);
    }
    if (sentNs)
        *sentNs = sent;
}
