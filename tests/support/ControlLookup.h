// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAnyStringView>
#include <QList>
#include <QWidget>
#include <QtGlobal>

#include <source_location>
#include <type_traits>

// The control of a window with the given design name, as tests and benchmarks reach it. A
// control that is missing, of another type or named twice means a broken window rather than a
// failed check, and the run stops there, naming the control and the caller.
template<typename T>
T *control(const QWidget &window, QAnyStringView name,
           std::source_location caller = std::source_location::current())
{
    const QString wanted = name.toString();
    const QList<QWidget *> found = window.findChildren<QWidget *>(wanted);
    const auto fail = [&](const char *what) {
        qFatal("%s:%u: %s has %s \"%s\"", caller.file_name(), unsigned(caller.line()),
               qPrintable(window.objectName()), what, qPrintable(wanted));
    };
    if (found.isEmpty())
        fail("no control named");
    if (found.size() > 1)
        fail("more than one control named");
    T *typed = qobject_cast<T *>(found.first());
    if (!typed)
        fail(qPrintable(QStringLiteral("a %1, not a %2, named")
                                .arg(QString::fromLatin1(found.first()->metaObject()->className()),
                                     QString::fromLatin1(
                                             std::remove_cv_t<T>::staticMetaObject.className()))));
    return typed;
}
