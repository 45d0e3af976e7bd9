// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpokenWord.h"
#include "WordTimeline.h"

#include <QList>
#include <QString>

// One utterance as the Qt thread follows it while the audio output plays it: its words, and how
// far its synthesis and the output's taking of its samples have gone.
class UtterancePlayback
{
public:
    void begin(const QString &text);
    void clear(); // nothing to play
    // The text in the words the voice reads (empty when nothing is to play).
    const QString &spokenText() const { return m_words.spokenText(); }

    bool isActive() const { return m_active; }

    void add(const QList<SpokenWord> &words, bool synthesisFinished, bool allTaken);

    QList<WordSpan> wordsReached(qint64 playedUSecs);
    // When the next word not reached yet begins, in µs of the utterance; -1 when none is known.
    qint64 nextWordUSecs() const;
    bool isSynthesisFinished() const { return m_synthesisFinished; }
    // Synthesized, and every sample taken by the output.
    bool isAllTaken() const { return m_allTaken; }
    // Synthesized, taken and heard to the end: takenUSecs is what the output has taken.
    bool isFinished(qint64 playedUSecs, qint64 takenUSecs) const;

private:
    bool m_active = false;
    bool m_synthesisFinished = false;
    bool m_allTaken = false;
    WordTimeline m_words;
    QList<int> m_wordStartsMs; // as the engine reported them, in order
    qsizetype m_nextWord = 0;
};
