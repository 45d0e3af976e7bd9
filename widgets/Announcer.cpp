// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include "Announcement.h"

#include <QEvent>
#include <QWidget>

// Queues texts and hands them, joined into one, to a ring of notification widgets. announce()
// appends to the queue and restarts a zero-interval single-shot timer. Its timeout, or a direct
// call, runs flush(), which empties the queue into the next widget and emits the joined text. The
// event filter on the window hides the widgets along with it.
Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("announcer"));
    for (Announcement *&announcement : m_announcements)
        announcement = new Announcement(window);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(0);
    connect(&m_flushTimer, &QTimer::timeout, this, &Announcer::flush);
    window->installEventFilter(this);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Hide) {
        for (Announcement *announcement : m_announcements)
            announcement->hide();
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::announce(const QString &message)
{
    if (message.isEmpty())
        return;
    m_waiting.append(message);
    m_flushTimer.start();
}

void Announcer::flush()
{
    m_flushTimer.stop();
    if (m_waiting.isEmpty())
        return;
    // Each message a sentence of its own.
    for (QString &message : m_waiting) {
        // back() needs a non-empty string, which announce() ensures by turning empty ones away.
        if (!QStringView(u".?!:").contains(message.back()))
            message += QLatin1Char('.');
    }
    const QString text = m_waiting.join(QLatin1Char(' '));
    m_waiting.clear();
    m_announcements[m_next]->showMessage(text);
    // With three widgets the index runs 0, 1, 2, 0.
    m_next = (m_next + 1) % m_announcements.size();
    emit announced(text);
}
