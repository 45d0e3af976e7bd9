// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"
#include "SpeechFault.h"
#include "SpokenWord.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

// Where what the engine produces on its thread meets the two that use it. The audio output
// takes the samples of the current utterance from here on its own thread (takeSamples()), and
// is told when samples arrive after it found none; the Qt thread takes the rest (take()): the
// words, the end of synthesis, when the output began and finished taking the utterance's
// samples, and how the engine started. Producers wake the Qt thread through at most one pending
// call at a time, and never for samples alone.
//
// Synthesis is kept only a little ahead of playback: append() waits while the current
// utterance has more audio than the limit that the output has not taken yet, until that changes
// or the utterance is no longer current, so a long text costs no more memory than a short one.
class SynthesisQueue : public AudioOutput::Source
{
public:
    struct Batch
    {
        QList<SpokenWord> words;
        bool synthesisFinished = false;
        bool firstTaken = false; // the output has begun taking the utterance's samples
        bool allTaken = false; // synthesis has finished and the output has taken every sample
        int readySampleRate = 0; // non-zero once, when the engine has started
        SpeechFault fault = SpeechFault::None;
    };

    using Wake = std::function<void()>;

    // wake is called on a producer's or the output's thread and must only schedule a call to
    // take().
    explicit SynthesisQueue(Wake wake);

    // Qt thread.
    void beginUtterance(quint32 utterance); // drops what is left of older utterances
    void endUtterance(); // no utterance is current until the next beginUtterance()
    void close(); // from now on no utterance is current
    Batch take();
    void setAheadLimit(qint64 bytes); // 0: no limit
    // The output told when samples arrive after it found none; nullptr for none. Once this
    // returns, the output it replaced is not called any more.
    void setOutput(AudioOutput *output);

    // The output's thread.
    qint64 takeSamples(char *data, qint64 maxBytes) override;

    // Producers. append() and finish() return false for an utterance that is no longer current,
    // so that its synthesis can be abandoned at once.
    bool isCurrent(quint32 utterance) const;
    bool append(quint32 utterance, const qint16 *samples, int count,
                const QList<SpokenWord> &words);
    bool finish(quint32 utterance);
    void reportReady(int sampleRate);
    void reportFault(SpeechFault fault);

private:
    bool isCurrentLocked(quint32 utterance) const;
    bool isTooFarAhead(qint64 limit) const;
    qint64 unreadBytes() const { return m_samples.size() - m_readOffset; }
    void noteAllTakenLocked(bool &wake);
    bool claimWake(); // under the lock: true when no call is pending yet
    void wakeIf(bool needed);
    void tellOutput();

    mutable std::mutex m_mutex;
    std::condition_variable m_roomOrChange;
    quint32 m_current = 0;
    qint64 m_aheadLimit = 0;
    bool m_closed = false;
    // The current utterance.
    QByteArray m_samples; // appended and not yet dropped
    qsizetype m_readOffset = 0; // start of what the output has not taken
    qint64 m_appended = 0; // bytes
    qint64 m_taken = 0;
    bool m_finished = false;
    bool m_outputStarved = false; // the output found fewer samples than it had room for
    bool m_firstTakenSeen = false;
    bool m_allTakenSeen = false;
    Batch m_batch;
    bool m_wakePending = false;
    const Wake m_wake;

    std::mutex m_outputMutex; // held while the output is told, so that it can be replaced
    AudioOutput *m_output = nullptr;
};
