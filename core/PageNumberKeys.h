// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

#include <optional>

// A page chosen by typing its number, 1 to 12, a digit at a time. A digit that can begin a
// longer page number (1, for 10 to 12) waits for the next one, which the window gives about a
// second to come; a digit that cannot go on the number waiting shows that page, then counts as
// the start of a new number. 0 alone is no page.
class PageNumberKeys
{
public:
    explicit PageNumberKeys(int pageCount);

    // The pages to show, in order, for a digit (0 to 9) typed.
    QList<int> type(int digit);
    // Whether a digit waits for the next one.
    bool isWaiting() const { return m_waiting != 0; }
    // No digit came in time: the page of the one waiting.
    std::optional<int> giveUp();

private:
    bool canGoOn(int number) const { return number * 10 <= m_pageCount; }

    const int m_pageCount;
    int m_waiting = 0; // the number typed so far, 0 when none waits
};
