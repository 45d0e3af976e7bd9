// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PageEntry.h"

#include <QList>

// The book's twelve pages, fixed at build time.
class PageTable
{
public:
    static constexpr int pageCount = 12;

    static const PageEntry &entry(int number); // number 1 to 12
    static const QList<PageEntry> &entries();

    // Caption of the page's index entry: title, a run of full stops, a space and the number.
    static QString indexCaption(int number);
};
