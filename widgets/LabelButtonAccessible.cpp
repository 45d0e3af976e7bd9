// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabelButtonAccessible.h"

#include "LabelButton.h"

LabelButtonAccessible::LabelButtonAccessible(LabelButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{ }

LabelButton *LabelButtonAccessible::button() const
{
    return static_cast<LabelButton *>(widget());
}

QString LabelButtonAccessible::text(QAccessible::Text textType) const
{
    // The caption, unless the button is given a name of its own (one a listener understands
    // better than what the caption shows).
    if (textType == QAccessible::Name) {
        const QString name = button()->accessibleName();
        return name.isEmpty() ? button()->text() : name;
    }
    return QAccessibleWidget::text(textType);
}

QStringList LabelButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void LabelButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        button()->click();
}
