// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PaintWaiter.h"

#include <QObject>

// Ends a start-up benchmark's process once its window has been painted and shown: at once, so
// that the process's lifetime is the time to the first painted window, or, with
// --steady-ms <ms> among the program's arguments, after the window has been shown that long,
// printing the process's memory first ("MEMORY rss_kb=<resident> peak_kb=<high-water mark>").
class StartupProbe : public QObject
{
    Q_OBJECT

public:
    explicit StartupProbe(const QString &windowName, QObject *parent = nullptr);

private:
    void painted();

    PaintWaiter m_firstPaint;
    int m_steadyMs = -1;
};
