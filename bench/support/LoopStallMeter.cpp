// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LoopStallMeter.h"

#include "BenchClock.h"

// Measures the pauses between turns of the event loop, each timeout closing one gap and opening
// the next at m_lastNs. start() clears the earlier results; stop() leaves them readable.
LoopStallMeter::LoopStallMeter(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &LoopStallMeter::turn);
}

void LoopStallMeter::start()
{
    m_turns = 0;
    m_longestMs = 0;
    m_longestEndedNs = 0;
    m_gaps = Samples();
    // Otherwise the first gap would reach back to before this run.
    m_lastNs = BenchClock::nowNs();
    m_timer.start();
}

void LoopStallMeter::stop()
{
    m_timer.stop();
}

void LoopStallMeter::turn()
{
    const qint64 now = BenchClock::nowNs();
    const double gapMs = BenchClock::msBetween(m_lastNs, now);
    m_lastNs = now;
    ++m_turns;
    // A 0.4 ms gap is not listed, but it can still be the longest.
    if (gapMs >= 1.0)
        m_gaps.add(gapMs);
    if (gapMs > m_longestMs) {
        m_longestMs = gapMs;
        m_longestEndedNs = now;
    }
}
