// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagePacer.h"

// Lets a message through at once while the single-shot timer rests, and otherwise holds the newest
// one until the timer runs out.
MessagePacer::MessagePacer(int intervalMs, QObject *parent)
    : QObject(parent)
{
    m_interval.setSingleShot(true);
    m_interval.setInterval(intervalMs);
    connect(&m_interval, &QTimer::timeout, this, &MessagePacer::intervalOver);
}

void MessagePacer::post(const QString &message)
{
    if (m_interval.isActive()) {
        m_waiting = message;
        return;
    }
    m_lastPassed = message;
    // The timer starts before the signal goes out, so a slot that posts again has to wait.
    m_interval.start();
    emit passed(message);
}

void MessagePacer::drop()
{
    m_waiting.clear();
}

void MessagePacer::intervalOver()
{
    const QString message = std::exchange(m_waiting, QString());
    // The timer then stays stopped, and the next post() passes at once.
    if (message.isEmpty() || message == m_lastPassed)
        return;
    m_lastPassed = message;
    m_interval.start();
    emit passed(message);
}
