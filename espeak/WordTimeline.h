// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ClauseGuard.h"
#include "SpokenForm.h"
#include "SpokenWord.h"
#include "WordSpan.h"

#include <QList>
#include <QString>

// The words of one utterance and when each is heard. espeak-ng is given the spoken form of the
// text, guarded (see SpokenForm and ClauseGuard), and counts positions in its characters from 1;
// here they become UTF-16 positions of the text that was asked to be spoken: a word read as
// written is marked as it stands, a word of a formula or unit read out marks the symbol it stands
// for. Only words that start past the previous one are kept, so that a listener sees them in
// reading order and a symbol read out in several words is marked once.
class WordTimeline
{
public:
    void reset(const QString &text = QString());
    // What espeak-ng is to be given for the text.
    const QString &spokenText() const { return m_form.text(); }
    void add(const SpokenWord &word);
    // The words whose audio has begun by playedMs and that were not reached before, in order.
    QList<WordSpan> reach(qint64 playedMs);

private:
    struct Mark
    {
        WordSpan span;
        int audioMs = 0;
    };

    char32_t characterAt(int character) const;
    bool startsWord(int character) const;
    int wordEnd(int character, int length) const;

    SpokenForm m_form;
    ClauseGuard m_guard;
    QList<int> m_characterStarts; // UTF-16 position of each spoken character, and the end
    QList<Mark> m_marks;
    qsizetype m_reached = 0;
};
