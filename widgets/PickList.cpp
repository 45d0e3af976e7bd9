// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PickList.h"

#include "AccessibleSilence.h"
#include "LineEditAccessible.h"

#include <QLineEdit>
#include <QScopedValueRollback>

PickList::PickList(QWidget *parent)
    : QComboBox(parent)
{
    LineEditAccessible::install();
    setEditable(true);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_losingFocus)
            emit picked(index);
    });
}

void PickList::focusOutEvent(QFocusEvent *event)
{
    // The box's editingFinished, which chooses the item its text names, comes from here.
    const QScopedValueRollback losingFocus(m_losingFocus, true);
    // Its text field's selection goes with the focus; a screen reader would say so before it
    // names the next control.
    const AccessibleSilence silence(lineEdit());
    QComboBox::focusOutEvent(event);
}
