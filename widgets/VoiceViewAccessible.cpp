// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoiceViewAccessible.h"

#include "VoiceView.h"

// Puts a press action ahead of those QAccessibleWidget offers and answers it by emitting the
// view's own clicked(), leaving other actions to the base class.
VoiceViewAccessible::VoiceViewAccessible(VoiceView *view)
    : QAccessibleWidget(view, QAccessible::Button)
{ }

VoiceView *VoiceViewAccessible::view() const
{
    // The cast holds because the constructor accepts only a VoiceView.
    return static_cast<VoiceView *>(widget());
}

QStringList VoiceViewAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void VoiceViewAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        emit view()->clicked();
    else
        QAccessibleWidget::doAction(actionName);
}
