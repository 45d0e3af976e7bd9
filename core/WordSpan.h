// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A stretch of a text, in UTF-16 units of the QString.
struct WordSpan
{
    int position = 0;
    int length = 0;

    friend bool operator==(const WordSpan &, const WordSpan &) = default;
};
