// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QLatin1StringView>

// Gives every widget of the class Widget the accessible interface Interface, made from the
// widget; installed once for the program, by the first widget of that class.
template<typename Widget, typename Interface>
void useAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory(
                [](const QString &className, QObject *object) -> QAccessibleInterface * {
                    if (className != QLatin1StringView(Widget::staticMetaObject.className()))
                        return nullptr;
                    auto *widget = qobject_cast<Widget *>(object);
                    return widget ? new Interface(widget) : nullptr;
                });
        return true;
    }();
    Q_UNUSED(installed);
}
