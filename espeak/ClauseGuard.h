// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

// espeak-ng 1.51 reads past the end of its copy of a clause whose last word ends in a letter or
// digit ("Las casas.", "casas, y", "… casas" at the end), up its thread's stack, and can crash
// doing so (its Spanish plural rules look beyond the word). A word joiner (U+2060), which it reads
// as nothing, after the last word of every clause keeps it within bounds: the text spoken is the
// guarded one, and the positions espeak-ng reports in it are turned back into positions of the
// original text.
class ClauseGuard
{
public:
    static constexpr char16_t wordJoiner = 0x2060;

    explicit ClauseGuard(const QString &text = QString());

    const QString &guardedText() const { return m_guarded; }

    // Characters (code points) counted from 1, as espeak-ng counts them: a position in the
    // guarded text, and a run of characters starting there, in the original text.
    int originalCharacter(int guardedCharacter) const;
    int originalLength(int guardedCharacter, int guardedLength) const;

private:
    int joinersBefore(int guardedCharacter) const;

    QString m_guarded;
    QList<int> m_joiners; // their character positions in the guarded text, from 1, ascending
};
