// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Waits for a widget to be painted and shown: it sees the widget's paint event through an
// application-wide filter (so the widget may not exist yet when it is armed) and reports once
// the rest of that repaint, the other widgets of the window and the flush to the screen, has
// run as well.
class PaintWaiter : public QObject
{
    Q_OBJECT

public:
    using Matcher = std::function<bool(const QWidget *)>;

    explicit PaintWaiter(QObject *parent = nullptr);
    ~PaintWaiter() override;

    static Matcher windowNamed(const QString &objectName);
    static Matcher widget(const QWidget *widget);

    // Looks for the next paint of a matching widget.
    void arm(Matcher matches);
    bool isDone() const { return m_done; }
    // Runs the event loop until the paint has been shown; false after timeoutMs.
    bool wait(int timeoutMs = 10000);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void painted();

private:
    void repaintFinished();

    Matcher m_matches;
    bool m_seen = false;
    bool m_done = false;
};
