// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SynthesisQueue.h"

#include <algorithm>
#include <utility>

// Producer threads merge their results into one batch under a mutex, and the Qt thread takes the
// whole batch at once. Whichever producer first adds something after a take() claims the wake and
// calls it once the lock is released; later ones just add to the same batch. Work is tagged with
// an utterance number, and 0 stands for none. A producer sleeping in append() is roused by a
// change of utterance, by closing, by a new limit or by progress of the output.
SynthesisQueue::SynthesisQueue(Wake wake)
    : m_wake(std::move(wake))
{ }

void SynthesisQueue::beginUtterance(quint32 utterance)
{
    {
        const QMutexLocker locker(&m_mutex);
        m_current = utterance;
        m_appended = 0;
        m_handedOver = 0;
        // Cleared field by field because a sample rate or fault not yet taken belongs to the
        // engine, not to the utterance, and must survive.
        m_batch.samples.clear();
        m_batch.words.clear();
        m_batch.synthesisFinished = false;
    }
    // A producer still waiting in append() with the old utterance wakes, finds it is no longer
    // current and returns false.
    m_roomOrChange.wakeAll();
}

void SynthesisQueue::endUtterance()
{
    beginUtterance(0);
}

void SynthesisQueue::close()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_closed = true;
        m_batch = Batch();
    }
    m_roomOrChange.wakeAll();
}

void SynthesisQueue::setAheadLimit(qint64 bytes)
{
    {
        const QMutexLocker locker(&m_mutex);
        m_aheadLimit = bytes;
    }
    m_roomOrChange.wakeAll();
}

void SynthesisQueue::setHandedOver(qint64 bytes)
{
    {
        const QMutexLocker locker(&m_mutex);
        // The count only grows within an utterance; beginUtterance() sets it back to 0.
        if (bytes <= m_handedOver)
            return;
        m_handedOver = bytes;
        // A waiting producer goes on only once half the limit is left (see append()).
        if (isTooFarAhead(m_aheadLimit / 2))
            return;
    }
    m_roomOrChange.wakeAll();
}

SynthesisQueue::Batch SynthesisQueue::take()
{
    const QMutexLocker locker(&m_mutex);
    // Reset under the same lock as the exchange, so whatever is added afterwards claims a new wake
    // and is not left lying.
    m_wakePending = false;
    return std::exchange(m_batch, Batch());
}

bool SynthesisQueue::isCurrent(quint32 utterance) const
{
    const QMutexLocker locker(&m_mutex);
    return isCurrentLocked(utterance);
}

bool SynthesisQueue::append(quint32 utterance, const qint16 *samples, int count,
                            const QList<SpokenWord> &words)
{
    bool wake = false;
    {
        QMutexLocker locker(&m_mutex);
        // Once too far ahead, synthesis waits until half the limit is left, so that it goes
        // on in a few large steps rather than many small ones.
        if (isCurrentLocked(utterance) && isTooFarAhead(m_aheadLimit)) {
            // With a limit of 1000 bytes, 1200 appended and none handed over, this waits until 700
            // are handed over. wait() releases the mutex meanwhile, and the conditions are tested
            // again after each wakeup.
            while (isCurrentLocked(utterance) && isTooFarAhead(m_aheadLimit / 2))
                m_roomOrChange.wait(&m_mutex);
        }
        // Tested after the wait, since the utterance may have changed during it.
        if (!isCurrentLocked(utterance))
            return false;
        if (count <= 0 && words.isEmpty())
            return true;
        m_appended += qint64(std::max(count, 0)) * qint64(sizeof(qint16));
        if (count > 0)
            m_batch.samples.append(reinterpret_cast<const char *>(samples),
                                   qsizetype(count) * qsizetype(sizeof(qint16)));
        m_batch.words.append(words);
        wake = claimWake();
    }
    // Called without the lock, which is not recursive: a callback that used the queue would
    // otherwise deadlock.
    wakeIf(wake);
    return true;
}

bool SynthesisQueue::finish(quint32 utterance)
{
    bool wake = false;
    {
        const QMutexLocker locker(&m_mutex);
        if (!isCurrentLocked(utterance))
            return false;
        m_batch.synthesisFinished = true;
        wake = claimWake();
    }
    wakeIf(wake);
    return true;
}

void SynthesisQueue::reportReady(int sampleRate)
{
    bool wake = false;
    {
        const QMutexLocker locker(&m_mutex);
        if (m_closed)
            return;
        m_batch.readySampleRate = sampleRate;
        wake = claimWake();
    }
    wakeIf(wake);
}

void SynthesisQueue::reportFault(SpeechFault fault)
{
    bool wake = false;
    {
        const QMutexLocker locker(&m_mutex);
        if (m_closed)
            return;
        m_batch.fault = fault;
        wake = claimWake();
    }
    wakeIf(wake);
}

bool SynthesisQueue::isCurrentLocked(quint32 utterance) const
{
    return !m_closed && utterance != 0 && utterance == m_current;
}

bool SynthesisQueue::isTooFarAhead(qint64 limit) const
{
    // A limit of 0 turns the check off even for a producer already waiting.
    return m_aheadLimit > 0 && m_appended - m_handedOver > limit;
}

bool SynthesisQueue::claimWake()
{
    return !std::exchange(m_wakePending, true);
}

void SynthesisQueue::wakeIf(bool needed)
{
    if (needed && m_wake)
        m_wake();
}
