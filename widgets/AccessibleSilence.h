// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

class QObject;

// While it lives, assistive technology is told nothing of what one object does: every
// accessibility event of the object is dropped, every other one goes on as before. For a change
// a screen reader would present as if the user had made it, when the window says in words
// itself what happened (the calculator writing its result or "Falta/n dato/s" into the box that
// has the focus), or when the change tells the user nothing (a line edit clearing its selection
// as it loses the focus).
class AccessibleSilence
{
public:
    explicit AccessibleSilence(QObject *object);
    ~AccessibleSilence();

    AccessibleSilence(const AccessibleSilence &) = delete;
    AccessibleSilence &operator=(const AccessibleSilence &) = delete;

private:
    static void filter(QAccessibleEvent *event);

    QObject *m_object;
    QAccessible::UpdateHandler m_previous;
    AccessibleSilence *m_outer; // the silence this one is nested in, if any
};
