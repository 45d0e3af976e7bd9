// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// A "VmRSS:     1234 kB" line of /proc/self/status, in kB; -1 if missing.
long statusKb(const QByteArray &status, const QByteArray &field)
{
    for (const QByteArray &line : status.split('\n')) {
        // The colon makes the whole field name match, not just a prefix. Trimming drops the
        // padding before the number, so that the first piece of the split is the figure and "kB"
        // the second.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

[[noreturn]] void reportMemoryAndLeave()
{
    QFile file(QStringLiteral("/proc/self/status"));
    // If the file can't be opened, the empty text makes both figures -1.
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::printf("MEMORY rss_kb=%ld peak_kb=%ld\n", statusKb(status, "VmRSS"),
                statusKb(status, "VmHWM"));
    // _Exit() doesn't flush stdio buffers, so the line could be lost without this.
    std::fflush(stdout);
    std::_Exit(0);
}

int steadyMsArgument()
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--steady-ms"));
    // A flag that comes last, with no value after it, counts as absent.
    if (at < 0 || at + 1 >= arguments.size())
        return -1;
    bool ok = false;
    const int ms = arguments.at(at + 1).toInt(&ok);
    // 0 is a valid wait: memory is still reported, whereas -1 makes painted() leave without a
    // report.
    return ok && ms >= 0 ? ms : -1;
}

} // namespace

StartupProbe::StartupProbe(const QString &windowName, QObject *parent)
    : QObject(parent)
    , m_steadyMs(steadyMsArgument())
{
    m_firstPaint.arm(PaintWaiter::windowNamed(windowName));
    connect(&m_firstPaint, &PaintWaiter::painted, this, &StartupProbe::painted);
}

void StartupProbe::painted()
{
    // Leaves without tearing down: the figure is the time to the first painted window.
    if (m_steadyMs < 0)
        std::_Exit(0);
    QTimer::singleShot(m_steadyMs, this, [] { reportMemoryAndLeave(); });
}
