// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UtterancePlayback.h"

namespace {

// The output's clock is rounded down: within this much of the end is the end (a sample at the
// lowest rate the engine uses).
constexpr qint64 endSlackUSecs = 1000000 / 8000 + 1;

} // namespace

void UtterancePlayback::begin(const QString &text)
{
    clear();
    m_active = true;
    m_words.reset(text);
}

void UtterancePlayback::clear()
{
    m_active = false;
    m_synthesisFinished = false;
    m_allTaken = false;
    m_words.reset();
    m_wordStartsMs.clear();
    m_nextWord = 0;
}

void UtterancePlayback::add(const QList<SpokenWord> &words, bool synthesisFinished, bool allTaken)
{
    if (!m_active)
        return;
    for (const SpokenWord &word : words) {
        m_words.add(word);
        if (m_wordStartsMs.isEmpty() || word.audioMs > m_wordStartsMs.last())
            m_wordStartsMs.append(word.audioMs);
    }
    m_synthesisFinished = m_synthesisFinished || synthesisFinished;
    m_allTaken = m_allTaken || allTaken;
}

QList<WordSpan> UtterancePlayback::wordsReached(qint64 playedUSecs)
{
    // Nothing has been heard before the output has played anything, however long the sound
    // server holds a new stream back; only then is the utterance's first word reached.
    if (playedUSecs <= 0)
        return {};
    const qint64 playedMs = playedUSecs / 1000;
    while (m_nextWord < m_wordStartsMs.size() && m_wordStartsMs.at(m_nextWord) <= playedMs)
        ++m_nextWord;
    return m_words.reach(playedMs);
}

qint64 UtterancePlayback::nextWordUSecs() const
{
    return m_nextWord < m_wordStartsMs.size() ? qint64(m_wordStartsMs.at(m_nextWord)) * 1000 : -1;
}

bool UtterancePlayback::isFinished(qint64 playedUSecs, qint64 takenUSecs) const
{
    return m_active && m_allTaken && playedUSecs + endSlackUSecs >= takenUSecs;
}
