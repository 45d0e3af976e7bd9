// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LoopStallMeter.h"
#include "PaintWaiter.h"
#include "XClick.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// What a start-up benchmark's process does once its first window has been painted and shown,
// as its program's command line asks (startup.py gives it; the shipped program has no such
// line). By default the process ends at once, so that its lifetime is the time to the first
// painted window. Otherwise:
//   --steady-ms <ms>      after that long, prints "MEMORY rss_kb=<resident> peak_kb=<high-water
//                         mark>" and ends;
//   --open-after-ms <ms>  after that long, clicks the button that opens the book (an X click),
//                         and prints "OPEN painted_ms=<click to the painted book>
//                         stall_ms=<the longest the event loop went without turning, from the
//                         click until 400 ms after that paint> stall_at_ms=<when it ended>";
//     --page              then, a second later, clicks a short page's entry and prints
//                         "PAGE painted_ms=<click to the painted page text>";
//     --salir <server>    then reads a page aloud (when the program can) and clicks "Salir",
//                         printing "SALIR clicked_ns=<the click, on CLOCK_MONOTONIC>"; the
//                         program then ends its own way, and startup.py times it until the
//                         process is gone. server: "running"; "stopped" (the session's sound
//                         server is stopped with SIGSTOP while the page is read, just before
//                         the click); "stopped-before" (startup.py stopped it before the
//                         start: nothing waits for the voice).
// Without --steady-ms the process leaves without tearing down, except after --salir.
class ProcessProbe : public QObject
{
    Q_OBJECT

public:
    // The controls the process's windows are found by, by object name.
    struct Controls
    {
        QString cover; // the first window
        QString open; // on it: opens the book
        QString book; // the book window
        QString page; // the entry of a short page
        QString pageText; // the box that shows it
        QString readAloud; // ticked to read pages aloud; empty when the program cannot
        QString reading; // the entry of the page read aloud before "Salir"
        QString exit; // "Salir"
    };

    // isSpeaking: whether the book is reading aloud; empty when the program cannot.
    ProcessProbe(Controls controls, std::function<bool()> isSpeaking, QObject *parent = nullptr);
    ~ProcessProbe() override;

private:
    void coverPainted();
    void openBook();
    void bookPainted();
    void openingWatched();
    void showPage();
    void nextAfterPage();
    void readAloud();
    void waitUntilSpeaking(int leftMs);
    void clickExit();
    QWidget *find(const QString &name) const;
    void clickOrLeave(const QString &name, qint64 *sentNs = nullptr);

    const Controls m_controls;
    const std::function<bool()> m_isSpeaking;
    PaintWaiter m_paint;
    std::function<void()> m_afterPaint; // what the next paint waited for leads to
    LoopStallMeter m_stalls;
    std::unique_ptr<XClick> m_click;
    int m_steadyMs = -1;
    int m_openAfterMs = -1;
    bool m_page = false;
    QString m_salir; // empty: no "Salir"
    qint64 m_clickedNs = 0;
    double m_paintedMs = 0;
};
