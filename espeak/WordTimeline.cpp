// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordTimeline.h"

#include <QChar>

#include <algorithm>

namespace {

// Marks count as part of a word, so a letter followed by a separate combining accent does not end
// it.
bool isWordCharacter(char32_t character)
{
    return QChar::isLetterOrNumber(character) || QChar::isMark(character);
}

} // namespace

void WordTimeline::reset(const QString &text)
{
    // The form comes first: the guard and the character starts are both built from its text.
    m_form = SpokenForm(text);
    const QString &spoken = m_form.text();
    m_guard = ClauseGuard(spoken);
    m_marks.clear();
    m_reached = 0;
    m_characterStarts.clear();
    m_characterStarts.reserve(spoken.size() + 1);
    for (qsizetype i = 0; i < spoken.size(); ++i) {
        // A surrogate pair gets one entry, as it is one code point. A letter, a pair and a letter
        // give 0, 1, 3 and, with the end, 4.
        m_characterStarts.append(int(i));
        if (spoken.at(i).isHighSurrogate() && i + 1 < spoken.size()
            && spoken.at(i + 1).isLowSurrogate())
            ++i;
    }
    m_characterStarts.append(int(spoken.size()));
}

void WordTimeline::add(const SpokenWord &word)
{
    // The list holds one entry more than there are characters. Before any reset() it is empty, the
    // count is -1 and every word is dropped below.
    const int characterCount = int(m_characterStarts.size()) - 1;
    const int character = m_guard.originalCharacter(word.textPosition) - 1;
    const int length = m_guard.originalLength(word.textPosition, word.length);
    if (character < 0 || character >= characterCount)
        return; // espeak-ng gives 0 for pauses of its own
    // A position inside a run of letters, digits or marks is not a new word.
    if (!startsWord(character))
        return;
    // The length is cut to what remains of the text; 0 stays 0 and leaves the end to wordEnd().
    const int end = wordEnd(character, std::min(length, characterCount - character));
    const WordSpan written = m_form.writtenSpan(m_characterStarts.at(character), end);
    if (written.length <= 0)
        return;
    if (!m_marks.isEmpty() && written.position <= m_marks.constLast().span.position)
        return;
    // Times never decrease, because reach() stops at the first mark still to come. After a mark at
    // 500 ms, a word reported at 480 ms is stored with 500.
    const int audioMs = m_marks.isEmpty() ? word.audioMs
                                          : std::max(word.audioMs, m_marks.constLast().audioMs);
    m_marks.append({written, audioMs});
}

QList<WordSpan> WordTimeline::reach(qint64 playedMs)
{
    QList<WordSpan> reached;
    // m_reached moves only forward until the next reset(), so each mark is returned once.
    while (m_reached < m_marks.size() && m_marks.at(m_reached).audioMs <= playedMs)
        reached.append(m_marks.at(m_reached++).span);
    return reached;
}

char32_t WordTimeline::characterAt(int character) const
{
    const int start = m_characterStarts.at(character);
    // Two units between neighbouring starts mean a surrogate pair; the end entry makes this work
    // for the last character too.
    if (m_characterStarts.at(character + 1) - start == 2)
        return QChar::surrogateToUcs4(m_form.text().at(start), m_form.text().at(start + 1));
    return m_form.text().at(start).unicode();
}

bool WordTimeline::startsWord(int character) const
{
    if (QChar::isSpace(characterAt(character)))
        return false;
    return character == 0 || !isWordCharacter(characterAt(character - 1));
}

// A word ends after the characters espeak-ng counted or, when it counted none, after the letters
// and digits that follow; never at a space, and never before its first character.
int WordTimeline::wordEnd(int character, int length) const
{
    int last = character;
    for (int i = character + 1; i < m_characterStarts.size() - 1; ++i) {
        const char32_t code = characterAt(i);
        // With character 4 and length 3, characters 5 and 6 are in the word and 7 ends it.
        const bool inWord = length > 0 ? i - character < length : isWordCharacter(code);
        if (!inWord || QChar::isSpace(code))
            break;
        last = i;
    }
    // The start of the following character is the exclusive end, which also covers a surrogate
    // pair in last place.
    return m_characterStarts.at(last + 1);
}
