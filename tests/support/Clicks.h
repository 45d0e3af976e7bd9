// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// Mouse input that takes the real path through the widget's top-level window: hit-testing,
// the implicit grab and double-click synthesis, as a user's clicks do.
namespace Clicks {

inline QPoint centreInWindow(QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

inline void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(widget->window()->windowHandle(), button, {}, centreInWindow(widget));
}

inline void doubleClick(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseDClick(widget->window()->windowHandle(), button, {}, centreInWindow(widget));
}

} // namespace Clicks
