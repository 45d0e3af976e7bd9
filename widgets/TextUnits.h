// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

// The characters, words, sentences or lines of a plain text, as a screen reader asks for them:
// the unit at, before or after an offset. Every answer is found in one pass over the text's
// boundaries, so no offset can keep it searching: an offset outside the text is taken as its
// nearest end, and at the end of the text there is no character, word or sentence (an empty span
// there) but the last line is still the line the caret is on.
class TextUnits
{
public:
    struct Span
    {
        int start = 0;
        int end = 0;
    };

    TextUnits(const QString &text, QAccessible::TextBoundaryType type);

    Span at(int offset) const;
    Span before(int offset) const;
    Span after(int offset) const;

    int clamped(int offset) const;

private:
    // The unit at the offset, its span in the list of boundaries as the index of its start.
    int unitIndexAt(int offset) const;

    QList<int> m_boundaries; // ascending, from 0 to the text's length
    int m_length = 0;
    bool m_lines = false; // lines or paragraphs, which the end of the text still belongs to
    bool m_endsWithBreak = false;
};
