// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XClick.h"

#include "BenchClock.h"

#include <QWidget>

qint64 XClick::click(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return 0;
    // The server's pixels: Qt's coordinates scaled by the ratio (one screen, at the origin).
    const QPointF centre = widget->mapToGlobal(QPointF(widget->rect().center()));
    return clickAt((centre * widget->devicePixelRatioF()).toPoint());
}

qint64 XClick::clickAt(QPoint global)
{
    if (!m_x.isConnected())
        return 0;
    const qint64 sentNs = BenchClock::nowNs();
    m_x.movePointer(global);
    m_x.pressButton();
    m_x.releaseButton();
    // Sent, not waited for: the program's own loop takes the events as soon as it is free.
    m_x.flush();
    return sentNs;
}
