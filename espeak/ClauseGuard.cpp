// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClauseGuard.h"

#include <QChar>
#include <QStringView>

#include <algorithm>

namespace {

// Takes a single UTF-16 unit, which is enough because all these marks are ASCII.
bool endsClause(char16_t character)
{
    return QStringView(u".,;:!?").contains(QChar(character));
}

bool isBlank(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\n';
}

// Whether a clause ends at index: the end of the text, or clause marks followed by a blank or
// the end, with blanks allowed before them. "9,8" is a number, not two clauses.
bool clauseEndsAt(const QString &text, qsizetype index)
{
    // Without this skip, "casas , y" would get no joiner after "casas".
    while (index < text.size() && isBlank(text.at(index)))
        ++index;
    if (index == text.size())
        return true;
    if (!endsClause(text.at(index).unicode()))
        return false;
    // A run of marks counts as one ending, so "casas..." is guarded. After the 9 of "9,8" the
    // comma is skipped, the 8 is no blank, and the answer is false.
    while (index < text.size() && endsClause(text.at(index).unicode()))
        ++index;
    return index == text.size() || isBlank(text.at(index));
}

} // namespace

ClauseGuard::ClauseGuard(const QString &text)
{
    m_guarded.reserve(text.size() + text.size() / 8);
    int characters = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t code = text.at(i).unicode();
        qsizetype units = 1;
        // A surrogate pair is one character in the count, though two units in the string; an
        // unpaired surrogate counts as one by itself.
        if (QChar::isHighSurrogate(code) && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        m_guarded.append(QStringView(text).sliced(i, units));
        i += units;
        ++characters;
        // By now i is past the character just copied, so the test looks at what follows it.
        if (QChar::isLetterOrNumber(code) && clauseEndsAt(text, i)) {
            m_guarded.append(QChar(wordJoiner));
            // The joiner takes up a position of its own, hence the increment. "Sí, no" stores 3
            // and 8.
            m_joiners.append(++characters);
        }
    }
}

// Counts the joiners strictly before the position; the binary search relies on the ascending order
// in which the constructor appends them.
int ClauseGuard::joinersBefore(int guardedCharacter) const
{
    return int(std::lower_bound(m_joiners.cbegin(), m_joiners.cend(), guardedCharacter)
               - m_joiners.cbegin());
}

int ClauseGuard::originalCharacter(int guardedCharacter) const
{
    // In "Sí, no" the n is guarded character 6, with one joiner before it, so it is original
    // character 5.
    return guardedCharacter - joinersBefore(guardedCharacter);
}

int ClauseGuard::originalLength(int guardedCharacter, int guardedLength) const
{
    // Counts the joiners from the start up to, but not including, the end of the run: "Sí" with
    // its joiner, 3 characters from 1, gives 2.
    const int joinersInside
            = joinersBefore(guardedCharacter + guardedLength) - joinersBefore(guardedCharacter);
    return guardedLength - joinersInside;
}
