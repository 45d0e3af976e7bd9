// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FigureViewAccessible.h"

#include "FigureView.h"

// Presents the view as a graphic and lists a press action before the inherited ones; pressing
// emits the view's own readRequested(), and other actions go to the base class.
FigureViewAccessible::FigureViewAccessible(FigureView *view)
    : QAccessibleWidget(view, QAccessible::Graphic)
{ }

FigureView *FigureViewAccessible::view() const
{
    // The constructor accepts only a FigureView, so the cast holds.
    return static_cast<FigureView *>(widget());
}

QStringList FigureViewAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void FigureViewAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        emit view()->readRequested();
    else
        QAccessibleWidget::doAction(actionName);
}
