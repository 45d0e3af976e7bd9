// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageNumberKeys.h"

#include <utility>

// Turns typed digits into pages to show, holding in m_waiting a digit that may still begin a
// longer number.
PageNumberKeys::PageNumberKeys(int pageCount)
    : m_pageCount(pageCount)
{ }

QList<int> PageNumberKeys::type(int digit)
{
    QList<int> pages;
    if (m_waiting != 0) {
        const int longer = m_waiting * 10 + digit;
        // With 12 pages, 1 then 2 gives 12 at once; 1 then 5 would make 15, so page 1 is released
        // and 5 follows it in the same list.
        if (longer <= m_pageCount) {
            m_waiting = 0;
            return {longer};
        }
        pages.append(std::exchange(m_waiting, 0));
    }
    if (digit == 0 || digit > m_pageCount)
        return pages;
    if (canGoOn(digit))
        m_waiting = digit;
    else
        pages.append(digit);
    return pages;
}

std::optional<int> PageNumberKeys::giveUp()
{
    if (m_waiting == 0)
        return std::nullopt;
    return std::exchange(m_waiting, 0);
}
