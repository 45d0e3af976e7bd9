// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextUnits.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool isBreak(QChar c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Where a unit of the finder's kind starts or ends; for words, the gaps between them are units
// too, as Qt's own text interfaces count them.
QList<int> itemBoundaries(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    // The text's length is left out here and in lineBoundaries; the constructor appends it. For
    // words, "Hi you" gives {0, 2, 3}, the gap being the unit from 2 to 3.
    QList<int> boundaries{0};
    QTextBoundaryFinder finder(type, text);
    for (int position = finder.toNextBoundary(); position > 0 && position < text.size();
         position = finder.toNextBoundary()) {
        if (finder.boundaryReasons()
            & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            boundaries.append(position);
    }
    return boundaries;
}

QList<int> lineBoundaries(const QString &text)
{
    QList<int> boundaries{0};
    // Stops before the last character, so a break there opens no further line: "a\nb" gives {0,
    // 2}, "a\n" just {0}.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (isBreak(text.at(i)))
            boundaries.append(i + 1);
    }
    return boundaries;
}

} // namespace

TextUnits::TextUnits(const QString &text, QAccessible::TextBoundaryType type)
    : m_length(int(text.size()))
{
    switch (type) {
    case QAccessible::CharBoundary:
        m_boundaries = itemBoundaries(text, QTextBoundaryFinder::Grapheme);
        break;
    case QAccessible::WordBoundary:
        m_boundaries = itemBoundaries(text, QTextBoundaryFinder::Word);
        break;
    case QAccessible::SentenceBoundary:
        m_boundaries = itemBoundaries(text, QTextBoundaryFinder::Sentence);
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        m_boundaries = lineBoundaries(text);
        m_lines = true;
        break;
    case QAccessible::NoBoundary:
        m_boundaries = {0};
        m_lines = true;
        break;
    }
    // The length is tested first because back() needs a non-empty text.
    m_endsWithBreak = m_length == 0 || (m_lines && isBreak(text.back()));
    // An empty text keeps the single boundary 0, since a second would make a unit of no length.
    if (m_length > 0)
        m_boundaries.append(m_length);
}

int TextUnits::clamped(int offset) const
{
    return std::clamp(offset, 0, m_length);
}

int TextUnits::unitIndexAt(int offset) const
{
    const int position = clamped(offset);
    // The last entry is the length itself, so the last unit starts at size - 2. For lines, offset
    // 3 of "a\nb" gives index 1, but offset 2 of "a\n" gives -1: the caret is on an empty line
    // after the break.
    if (position == m_length)
        return m_lines && !m_endsWithBreak ? int(m_boundaries.size()) - 2 : -1;
    // The position is below the length here, so a greater boundary exists and index + 1 is valid
    // for at().
    const auto next = std::upper_bound(m_boundaries.cbegin(), m_boundaries.cend(), position);
    return int(next - m_boundaries.cbegin()) - 1;
}

TextUnits::Span TextUnits::at(int offset) const
{
    const int index = unitIndexAt(offset);
    if (index < 0)
        return {m_length, m_length};
    return {m_boundaries.at(index), m_boundaries.at(index + 1)};
}

TextUnits::Span TextUnits::before(int offset) const
{
    const int index = unitIndexAt(offset);
    // With no unit at the end, the one before it is the text's last.
    const int currentStart = index < 0 ? m_length : m_boundaries.at(index);
    if (currentStart == 0)
        return {0, 0};
    // currentStart is itself a boundary above 0, so the search lands on it and has an entry before
    // it.
    const auto start = std::lower_bound(m_boundaries.cbegin(), m_boundaries.cend(), currentStart);
    return {*(start - 1), currentStart};
}

TextUnits::Span TextUnits::after(int offset) const
{
    const int index = unitIndexAt(offset);
    // The last unit has no boundary at index + 2, hence nothing after it.
    if (index < 0 || index + 2 >= m_boundaries.size())
        return {m_length, m_length};
    return {m_boundaries.at(index + 1), m_boundaries.at(index + 2)};
}
