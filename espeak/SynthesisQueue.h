// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechFault.h"
#include "SpokenWord.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <functional>

// Hands what the engine produces on its own threads over to the Qt thread: the samples and words
// of the current utterance, the end of its synthesis, and how the engine started. Producers wake
// the Qt thread through at most one pending call at a time. Synthesis is kept only a little ahead
// of playback: append() waits while the current utterance has more audio than the limit that
// has not been handed to the output yet, until that changes or the utterance is no longer
// current, so a long text costs no more memory than a short one.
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
    void endUtterance(); // no utterance is current until the next beginUtterance()
    void close(); // from now on no utterance is current
    Batch take();
    void setAheadLimit(qint64 bytes); // 0: no limit
    // How much of the current utterance has been handed to the output so far, in bytes.
    void setHandedOver(qint64 bytes);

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
    bool claimWake(); // under the lock: true when no call is pending yet
    void wakeIf(bool needed);

    mutable QMutex m_mutex;
    QWaitCondition m_roomOrChange;
    quint32 m_current = 0;
    qint64 m_aheadLimit = 0;
    qint64 m_appended = 0; // bytes of the current utterance
    qint64 m_handedOver = 0;
    bool m_closed = false;
    Batch m_batch;
    bool m_wakePending = false;
    const Wake m_wake;
};
