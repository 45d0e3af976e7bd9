// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QTest>
#include <QWidget>

// Rows of a data-driven test over a window's controls: each control's design geometry (logical
// pixels) and font.
namespace DesignedControl {

inline void addColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
}

inline void addRow(const char *name, QRect geometry, int pixelSize, bool bold, bool underline)
{
    QTest::newRow(name) << QString::fromLatin1(name) << geometry << pixelSize << bold << underline;
}

// Checks the current row's control in the window.
inline void verify(QWidget *window)
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->font().underline(), underline);
}

} // namespace DesignedControl
