// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Samples.h"

#include <QObject>
#include <QTimer>

// Measures how long the event loop goes without turning: a zero-interval timer notes the time
// between its own timeouts. An idle loop turns in microseconds; anything that holds up the
// thread shows as a gap.
class LoopStallMeter : public QObject
{
    Q_OBJECT

public:
    explicit LoopStallMeter(QObject *parent = nullptr);

    void start();
    void stop();

    double longestMs() const { return m_longestMs; }
    // When the longest gap ended, on BenchClock.
    qint64 longestEndedNs() const { return m_longestEndedNs; }
    qint64 turns() const { return m_turns; }
    // The gaps of a millisecond or more.
    const Samples &gapsOverOneMs() const { return m_gaps; }

private:
    void turn();

    QTimer m_timer;
    qint64 m_lastNs = 0;
    qint64 m_turns = 0;
    double m_longestMs = 0;
    qint64 m_longestEndedNs = 0;
    Samples m_gaps;
};
