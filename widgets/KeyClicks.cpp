// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyClicks.h"

#include "LabelButton.h"

#include <QShortcut>

QShortcut *addKeyClick(QWidget *window, const QList<QKeySequence> &keys, LabelButton *button)
{
    auto *shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    // A held key repeats the click, as repeated presses would.
    shortcut->setAutoRepeat(true);
    QObject::connect(shortcut, &QShortcut::activated, button, &LabelButton::animateClick);
    return shortcut;
}
