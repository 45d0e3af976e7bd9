// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaintWaiter.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

// Watches all of the application's events for a paint of the armed widget and reports it one
// event-loop step later. Call arm() before the action that causes the paint, then wait(). The
// eventFilter() method sets m_seen on the first match and queues repaintFinished(), which sets
// m_done and ends the wait.
PaintWaiter::PaintWaiter(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

PaintWaiter::~PaintWaiter()
{
    qApp->removeEventFilter(this);
}

PaintWaiter::Matcher PaintWaiter::windowNamed(const QString &objectName)
{
    return [objectName](const QWidget *candidate) {
        return candidate->isWindow() && candidate->objectName() == objectName;
    };
}

PaintWaiter::Matcher PaintWaiter::widget(const QWidget *widget)
{
    // The pointer is only compared, never dereferenced.
    return [widget](const QWidget *candidate) {
        return candidate == widget;
    };
}

void PaintWaiter::arm(Matcher matches)
{
    m_matches = std::move(matches);
    m_seen = false;
    m_done = false;
}

bool PaintWaiter::wait(int timeoutMs)
{
    // The paint may have finished between arm() and here; painted() would then not come again and
    // the loop would run into the timeout.
    if (m_done)
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &PaintWaiter::painted, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    loop.exec();
    return m_done;
}

bool PaintWaiter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_seen && m_matches && watched->isWidgetType()
        && m_matches(static_cast<const QWidget *>(watched))) {
        // Later paints are ignored until the next arm(), so one arming queues one report.
        m_seen = true;
        // Runs after the paint event that is being delivered, and the flush that follows it.
        QMetaObject::invokeMethod(this, &PaintWaiter::repaintFinished, Qt::QueuedConnection);
    }
    // The event is only observed; returning true would keep the widget from painting.
    return false;
}

void PaintWaiter::repaintFinished()
{
    m_done = true;
    emit painted();
}
