// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Passes messages on at most one per interval: the first at once, and while the interval runs
// only the last one given, when it is over. A key held down that changes a figure twenty times a
// second so tells a screen reader of its state twice a second, and always of the state it ends in.
class MessagePacer : public QObject
{
    Q_OBJECT

public:
    explicit MessagePacer(int intervalMs, QObject *parent = nullptr);

    void post(const QString &message);
    // Forgets a message waiting (the figure it describes is no longer shown).
    void drop();

signals:
    void passed(const QString &message);

private:
    void intervalOver();

    QTimer m_interval;
    QString m_waiting;
    QString m_lastPassed;
};
