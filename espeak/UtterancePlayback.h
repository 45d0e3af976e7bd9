// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpokenWord.h"
#include "WordTimeline.h"

#include <QByteArray>
#include <QList>
#include <QString>

class AudioOutput;

// One utterance on its way from the engine to the audio output: the samples not yet written,
// how much has been written, and its words.
class UtterancePlayback
{
public:
    void begin(const QString &text, int sampleRate);
    void clear(); // nothing to play
    // The text in the words the voice reads (empty when nothing is to play).
    const QString &spokenText() const { return m_words.spokenText(); }

    bool isActive() const { return m_active; }

    void add(const QByteArray &samples, const QList<SpokenWord> &words, bool synthesisFinished);
    // Writes as much as the output takes now, in whole samples; returns the bytes written.
    qint64 writeTo(AudioOutput &output);

    QList<WordSpan> wordsReached(qint64 playedUSecs);
    // When the next word not reached yet begins, in µs of the utterance; -1 when none is known.
    qint64 nextWordUSecs() const;
    qint64 writtenBytes() const { return m_writtenBytes; }
    qint64 writtenUSecs() const;
    bool hasUnwritten() const { return unwrittenBytes() > 0; }
    bool isSynthesisFinished() const { return m_synthesisFinished; }
    // Synthesized, written and heard to the end.
    bool isFinished(qint64 playedUSecs) const;

private:
    qint64 unwrittenBytes() const { return m_samples.size() - m_readOffset; }

    bool m_active = false;
    int m_sampleRate = 0;
    QByteArray m_samples;
    qsizetype m_readOffset = 0; // start of what is not yet written
    qint64 m_writtenBytes = 0;
    bool m_synthesisFinished = false;
    WordTimeline m_words;
    QList<int> m_wordStartsMs; // as the engine reported them, in order
    qsizetype m_nextWord = 0;
};
