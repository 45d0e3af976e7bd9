// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleSilence.h"

namespace {

// The innermost silence, on the GUI thread, where accessibility events are sent.
AccessibleSilence *innermost = nullptr;

} // namespace

AccessibleSilence::AccessibleSilence(QObject *object)
    : m_object(object)
    , m_previous(QAccessible::installUpdateHandler(&AccessibleSilence::filter))
    , m_outer(innermost)
{
    innermost = this;
}

AccessibleSilence::~AccessibleSilence()
{
    innermost = m_outer;
    QAccessible::installUpdateHandler(m_previous);
}

void AccessibleSilence::filter(QAccessibleEvent *event)
{
    for (const AccessibleSilence *silence = innermost; silence; silence = silence->m_outer) {
        if (event->object() == silence->m_object)
            return;
    }
    // Passed on as if no silence were kept: to the handler there was before the outermost one,
    // or, with none, to the platform's bridge, which Qt calls when no handler is installed.
    const AccessibleSilence *outermost = innermost;
    while (outermost->m_outer)
        outermost = outermost->m_outer;
    if (outermost->m_previous) {
        outermost->m_previous(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&AccessibleSilence::filter);
}
