// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// A left click that takes the real path through the widget's window: hit-testing, the implicit
// grab and the label button's press and release.
namespace BookletClicks {

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

} // namespace BookletClicks
