// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UtterancePlayback.h"

#include "AudioOutput.h"

#include <algorithm>

namespace {

constexpr qint64 bytesPerSample = 2;
// Written samples are dropped from the front once this much has piled up.
constexpr qsizetype compactionBytes = 64 * 1024;

} // namespace

void UtterancePlayback::begin(const QString &text, int sampleRate)
{
    clear();
    m_active = true;
    m_sampleRate = sampleRate;
    m_words.reset(text);
}

void UtterancePlayback::clear()
{
    m_active = false;
    m_samples.clear();
    m_readOffset = 0;
    m_writtenBytes = 0;
    m_synthesisFinished = false;
    m_words.reset();
    m_wordStartsMs.clear();
    m_nextWord = 0;
}

void UtterancePlayback::add(const QByteArray &samples, const QList<SpokenWord> &words,
                            bool synthesisFinished)
{
    if (!m_active)
        return;
    m_samples.append(samples);
    for (const SpokenWord &word : words) {
        m_words.add(word);
        if (m_wordStartsMs.isEmpty() || word.audioMs > m_wordStartsMs.last())
            m_wordStartsMs.append(word.audioMs);
    }
    m_synthesisFinished = m_synthesisFinished || synthesisFinished;
}

qint64 UtterancePlayback::writeTo(AudioOutput &output)
{
    const qint64 room = std::min(output.bytesFree(), unwrittenBytes());
    const qint64 size = room - room % bytesPerSample;
    if (size <= 0)
        return 0;
    const qint64 written = output.write(m_samples.constData() + m_readOffset, size);
    if (written <= 0)
        return 0;
    m_readOffset += written;
    m_writtenBytes += written;
    if (m_readOffset >= compactionBytes && m_readOffset * 2 >= m_samples.size()) {
        m_samples.remove(0, m_readOffset);
        m_readOffset = 0;
    }
    return written;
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

qint64 UtterancePlayback::writtenUSecs() const
{
    return m_sampleRate > 0 ? m_writtenBytes / bytesPerSample * 1000000 / m_sampleRate : 0;
}

bool UtterancePlayback::isFinished(qint64 playedUSecs) const
{
    // The output's clock is rounded down: within a sample of the end is the end.
    const qint64 sampleUSecs = m_sampleRate > 0 ? 1000000 / m_sampleRate + 1 : 0;
    return m_active && m_synthesisFinished && unwrittenBytes() == 0
           && playedUSecs + sampleUSecs >= writtenUSecs();
}
