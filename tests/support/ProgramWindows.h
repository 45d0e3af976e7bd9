// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BookWindow.h"
#include "CalculatorWindow.h"
#include "CoverWindow.h"
#include "RecordingSpeech.h"

#include <QTest>

#include <memory>

// The program's three windows, for tests that run the same checks over each of them.
enum class WindowKind { Cover, Book, Calculator };

inline std::unique_ptr<PictureWindow> makeWindow(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Cover:
        return std::make_unique<CoverWindow>();
    case WindowKind::Book:
        return std::make_unique<BookWindow>(new RecordingSpeech);
    case WindowKind::Calculator:
        return std::make_unique<CalculatorWindow>();
    }
    return nullptr;
}

// A "kind" column with one row per window.
inline void addWindowRows()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("cover") << WindowKind::Cover;
    QTest::newRow("book") << WindowKind::Book;
    QTest::newRow("calculator") << WindowKind::Calculator;
}
