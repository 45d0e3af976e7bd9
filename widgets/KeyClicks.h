// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QList>

class LabelButton;
class QShortcut;
class QWidget;

// Keys of a window that click one of its label buttons, wherever the focus is in that window.
QShortcut *addKeyClick(QWidget *window, const QList<QKeySequence> &keys, LabelButton *button);
