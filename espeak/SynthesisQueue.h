// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechFault.h"
#include "SpokenWord.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QtGlobal>

#include <functional>

// Hands what the engine produces on its own threads over to the Qt thread: the samples and words
// of the current utterance, the end of its synthesis, and how the engine started. Producers never
// wait for the Qt thread; they wake it through at most one pending call at a time.
class SynthesisQueue
{
public:
    struct Batch
    {
        QByteArray samples; // 16-bit mono, in the engine's sample rate
        QList<SpokenWord> words;
        bool synthesisFinished = false;
        int readySampleRate = 0; // non-zero once, when the engine has started
        SpeechFault fault = SpeechFault::None;
    };

    using Wake = std::function<void()>;

    // wake is called on the producer's thread and must only schedule a call to take().
    explicit SynthesisQueue(Wake wake);

    // Qt thread.
    void beginUtterance(quint32 utterance); // drops what is left of older utterances
    void close(); // from now on no utterance is current
    Batch take();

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
    bool claimWake(); // under the lock: true when no call is pending yet
    void wakeIf(bool needed);

    mutable QMutex m_mutex;
    quint32 m_current = 0;
    bool m_closed = false;
    Batch m_batch;
    bool m_wakePending = false;
    const Wake m_wake;
};
