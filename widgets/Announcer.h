// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>

class Announcement;
class QWidget;

// Tells a screen reader what changed on screen away from the focus (a page shown, a result), as
// a notification in the window, spoken wherever the focus is. Messages of one pass of the event
// loop are said together, so that the last does not cut the others short. A screen reader reads
// a notification's text a moment after it appears: the next message goes into another one, so
// that it does not change the text of one not yet read. When the window is hidden its
// notifications are hidden too, so that showing the window again does not show them, and so
// say them, again (closed or minimized); a message that comes while the window is hidden is not
// said.
class Announcer : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    void announce(const QString &message);
    // Shows the waiting messages now.
    void flush();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The messages of a pass went out, as this one text.
    void announced(const QString &text);

private:
    QWidget *m_window;
    std::array<Announcement *, 3> m_announcements{};
    std::size_t m_next = 0;
    QStringList m_waiting;
    QTimer m_flushTimer;
};
