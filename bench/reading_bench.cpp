// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// What reading a page aloud costs the process while it goes on: how often its threads wake
// (context switches of all threads, per second) while a long page is read and while the voice is
// idle, and the resident set, now and at its peak, once the shortest and the longest page have
// been read to the end.
// The booklet's voice (EspeakSpeech on the system's sound output) against espeak-ng writing
// straight to a playback stream (FloorEspeak). Each measurement runs in a process of its
// own, booklet and floor in turn. Run with a sound server (run-all.sh starts a null sink).

#include "support/EventWait.h"
#include "support/FigureReport.h"
#include "support/FloorEspeak.h"
#include "support/Samples.h"

#include "ErrorReportingApplication.h"
#include "EspeakSpeech.h"
#include "PageTable.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

using State = SpeechControl::State;

constexpr int waitMs = 20000;
constexpr int idleWindowMs = 3000;
constexpr int readingLeadMs = 1000; // the start of a page, left out of the reading window
constexpr int readingWindowMs = 3000;
constexpr int rounds = 3;

// Summed over the process's threads.
qint64 contextSwitches()
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(status.readAll());
        static const QRegularExpression switches(QStringLiteral("ctxt_switches:\\s+(\\d+)"));
        for (const QRegularExpressionMatch &match : switches.globalMatch(text))
            total += match.captured(1).toLongLong();
    }
    return total;
}

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpression line(QLatin1String(field) + QStringLiteral(":\\s+(\\d+) kB"));
    return line.match(text).captured(1).toLongLong();
}

// The event loop sleeps until something is due, as the program's does (EventWait spins).
void sleepInLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double wakeupsPerSecond(int windowMs)
{
    const qint64 before = contextSwitches();
    sleepInLoop(windowMs);
    return double(contextSwitches() - before) * 1000.0 / windowMs;
}

int pageBy(bool longest)
{
    int chosen = 1;
    for (int page = 2; page <= PageTable::pageCount; ++page) {
        const qsizetype length = PageTable::entry(page).text.size();
        const qsizetype best = PageTable::entry(chosen).text.size();
        if (longest ? length > best : length < best)
            chosen = page;
    }
    return chosen;
}

// One process: "idle reading rss" on standard output.
int measureBooklet(int page)
{
    EspeakSpeech speech;
    if (!EventWait::until([&] { return speech.state() != State::Starting; }, waitMs)
        || speech.state() != State::Idle)
        qFatal("the voice is not available");
    const double idle = wakeupsPerSecond(idleWindowMs);
    speech.speak(PageTable::entry(page).text);
    sleepInLoop(readingLeadMs);
    const double reading = wakeupsPerSecond(readingWindowMs);
    if (!EventWait::until([&] { return speech.state() == State::Idle; }, 120000))
        qFatal("the page was not read to the end");
    QTextStream(stdout) << idle << ' ' << reading << ' ' << statusKb("VmRSS") << ' '
                        << statusKb("VmHWM") << '\n';
    return 0;
}

int measureFloor(int page)
{
    FloorEspeak engine;
    if (!engine.start(20, 75)) // the booklet's espeak-ng buffer and stream buffer
        qFatal("the floor did not start");
    const double idle = wakeupsPerSecond(idleWindowMs);
    engine.speak(PageTable::entry(page).text.toUtf8());
    sleepInLoop(readingLeadMs);
    const double reading = wakeupsPerSecond(readingWindowMs);
    if (!EventWait::until([&] { return !engine.isSpeaking(); }, 120000))
        qFatal("the floor did not read the page to the end");
    QTextStream(stdout) << idle << ' ' << reading << ' ' << statusKb("VmRSS") << ' '
                        << statusKb("VmHWM") << '\n';
    return 0;
}

struct Figures
{
    Samples idle;
    Samples reading;
    Samples rssKb;
    Samples peakKb;
};

void runOnce(const QString &mode, int page, Figures &figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {mode, QString::number(page)});
    if (!child.waitForFinished(180000) || child.exitCode() != 0)
        qFatal("the %s run did not finish", qPrintable(mode));
    const QStringList values = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
    if (values.size() != 4)
        qFatal("the %s run printed no figures", qPrintable(mode));
    figures.idle.add(values.at(0).toDouble());
    figures.reading.add(values.at(1).toDouble());
    figures.rssKb.add(values.at(2).toDouble());
    figures.peakKb.add(values.at(3).toDouble());
}

} // namespace

int main(int argc, char *argv[])
{
    ErrorReportingApplication qtApplication(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3) {
        const int page = arguments.at(2).toInt();
        return arguments.at(1) == QLatin1String("booklet") ? measureBooklet(page)
                                                           : measureFloor(page);
    }

    const QString perSecond = QStringLiteral("/s");
    const QString kb = QStringLiteral("kB");
    for (const bool longest : {false, true}) {
        const int page = pageBy(longest);
        Figures booklet;
        Figures floor;
        for (int round = 0; round < rounds; ++round) {
            runOnce(QStringLiteral("floor"), page, floor);
            runOnce(QStringLiteral("booklet"), page, booklet);
        }
        const QString which = longest ? QStringLiteral("longest") : QStringLiteral("shortest");
        const QString what = QStringLiteral(" page (%1, %2 characters)")
                                     .arg(page)
                                     .arg(PageTable::entry(page).text.size());
        FigureReport::compare(QStringLiteral("resident set after reading the ") + which + what,
                              booklet.rssKb.median(), floor.rssKb.median(), kb, 1.25);
        FigureReport::compare(QStringLiteral("peak resident set reading the ") + which + what,
                              booklet.peakKb.median(), floor.peakKb.median(), kb, 1.25);
        if (longest) {
            FigureReport::note(QStringLiteral("wakeups while reading, booklet"),
                               booklet.reading.summary(perSecond));
            FigureReport::note(QStringLiteral("wakeups while reading, floor"),
                               floor.reading.summary(perSecond));
            FigureReport::compare(QStringLiteral("wakeups per second while reading (median)"),
                                  booklet.reading.median(), floor.reading.median(), perSecond, 1.5);
            FigureReport::compare(QStringLiteral("wakeups per second, voice idle (median)"),
                                  booklet.idle.median(), floor.idle.median(), perSecond, 1.5);
        }
    }
    return 0;
}
