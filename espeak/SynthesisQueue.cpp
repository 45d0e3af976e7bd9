// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SynthesisQueue.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Taken samples are dropped from the front once this much has piled up.
constexpr qsizetype compactionBytes = 64 * 1024;
constexpr qint64 bytesPerSample = 2;

} // namespace

SynthesisQueue::SynthesisQueue(Wake wake)
    : m_wake(std::move(wake))
{ }

// An output found starved under the old utterance stays marked as starved, so the first samples
// appended to the new one still make append() tell it.
void SynthesisQueue::beginUtterance(quint32 utterance)
{
    {
        const std::lock_guard locker(m_mutex);
        m_current = utterance;
        m_samples.clear();
        m_readOffset = 0;
        m_appended = 0;
        m_taken = 0;
        m_finished = false;
        m_firstTakenSeen = false;
        m_allTakenSeen = false;
        // The batch is cleared field by field because a sample rate or fault not yet taken
        // concerns the engine, not the utterance, and has to survive.
        m_batch.words.clear();
        m_batch.synthesisFinished = false;
        m_batch.firstTaken = false;
        m_batch.allTaken = false;
    }
    // A producer waiting in append() for the old utterance wakes here, finds it no longer current
    // and returns false.
    m_roomOrChange.notify_all();
}

void SynthesisQueue::endUtterance()
{
    // isCurrentLocked() rejects 0, so this drops the samples and leaves nothing current.
    beginUtterance(0);
}

void SynthesisQueue::close()
{
    {
        const std::lock_guard locker(m_mutex);
        m_closed = true;
        m_samples.clear();
        m_readOffset = 0;
        m_batch = Batch();
    }
    m_roomOrChange.notify_all();
}

void SynthesisQueue::setAheadLimit(qint64 bytes)
{
    {
        const std::lock_guard locker(m_mutex);
        m_aheadLimit = bytes;
    }
    m_roomOrChange.notify_all();
}

void SynthesisQueue::setOutput(AudioOutput *output)
{
    const std::lock_guard locker(m_outputMutex);
    m_output = output;
}

SynthesisQueue::Batch SynthesisQueue::take()
{
    const std::lock_guard locker(m_mutex);
    // Reset under the same lock that empties the batch: whatever a producer adds after this claims
    // a new wake, and nothing is left behind without one.
    m_wakePending = false;
    return std::exchange(m_batch, Batch());
}

qint64 SynthesisQueue::takeSamples(char *data, qint64 maxBytes)
{
    bool wake = false;
    bool room = false;
    qint64 given = 0;
    {
        const std::lock_guard locker(m_mutex);
        if (isCurrentLocked(m_current)) {
            given = std::min(maxBytes, qint64(unreadBytes()));
            // Only whole samples are handed out: with room for 5 bytes, 4 are given.
            given -= given % bytesPerSample;
        }
        // Recorded before the early return, so that finding nothing at all counts as starving too.
        m_outputStarved = given < maxBytes;
        if (given <= 0)
            return 0;
        // Measured before m_taken moves, so that only the take that crosses half the limit
        // notifies. With a limit of 1000 bytes and 600 ahead, taking 200 leaves 400, which is no
        // longer over 500.
        const bool wasTooFar = isTooFarAhead(m_aheadLimit / 2);
        std::memcpy(data, m_samples.constData() + m_readOffset, size_t(given));
        m_readOffset += given;
        m_taken += given;
        room = wasTooFar && !isTooFarAhead(m_aheadLimit / 2);
        // Waiting until at least half the buffer has been read means that no more bytes are moved
        // to the front than are dropped.
        if (m_readOffset >= compactionBytes && m_readOffset * 2 >= m_samples.size()) {
            m_samples.remove(0, m_readOffset);
            m_readOffset = 0;
        }
        if (!std::exchange(m_firstTakenSeen, true)) {
            m_batch.firstTaken = true;
            wake = claimWake() || wake;
        }
        noteAllTakenLocked(wake);
    }
    // A waiting producer goes on only once half the limit is left (see append()).
    if (room)
        m_roomOrChange.notify_all();
    wakeIf(wake);
    return given;
}

bool SynthesisQueue::isCurrent(quint32 utterance) const
{
    const std::lock_guard locker(m_mutex);
    return isCurrentLocked(utterance);
}

bool SynthesisQueue::append(quint32 utterance, const qint16 *samples, int count,
                            const QList<SpokenWord> &words)
{
    bool wake = false;
    bool starved = false;
    {
        std::unique_lock locker(m_mutex);
        // Once too far ahead, synthesis waits until half the limit is left, so that it goes
        // on in a few large steps rather than many small ones.
        if (isCurrentLocked(utterance) && isTooFarAhead(m_aheadLimit)) {
            // The limit is checked before adding, so one call may overshoot it: at 900 bytes ahead
            // of a limit of 1000, 400 more are accepted, and the next call waits until at most 500
            // are left.
            m_roomOrChange.wait(locker, [&] {
                return !isCurrentLocked(utterance) || !isTooFarAhead(m_aheadLimit / 2);
            });
        }
        // The wait releases the lock, so the utterance may have been replaced meanwhile.
        if (!isCurrentLocked(utterance))
            return false;
        if (count > 0) {
            const auto bytes = qsizetype(count) * qsizetype(sizeof(qint16));
            m_samples.append(reinterpret_cast<const char *>(samples), bytes);
            m_appended += bytes;
            starved = std::exchange(m_outputStarved, false);
        }
        if (!words.isEmpty()) {
            m_batch.words.append(words);
            wake = claimWake();
        }
    }
    if (starved)
        tellOutput();
    wakeIf(wake);
    return true;
}

bool SynthesisQueue::finish(quint32 utterance)
{
    bool wake = false;
    {
        const std::lock_guard locker(m_mutex);
        if (!isCurrentLocked(utterance))
            return false;
        m_finished = true;
        m_batch.synthesisFinished = true;
        wake = claimWake();
        // If the output has already drained the queue, its later takes return early and would not
        // report this, so it is noted here.
        noteAllTakenLocked(wake);
    }
    wakeIf(wake);
    return true;
}

void SynthesisQueue::reportReady(int sampleRate)
{
    bool wake = false;
    {
        const std::lock_guard locker(m_mutex);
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
        const std::lock_guard locker(m_mutex);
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
    return m_aheadLimit > 0 && m_appended - m_taken > limit;
}

void SynthesisQueue::noteAllTakenLocked(bool &wake)
{
    // The exchange comes last, so the flag is set only once the other conditions hold.
    if (!m_finished || unreadBytes() > 0 || std::exchange(m_allTakenSeen, true))
        return;
    m_batch.allTaken = true;
    // A claim the caller has already made is kept, since a second claimWake() returns false.
    wake = claimWake() || wake;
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

void SynthesisQueue::tellOutput()
{
    // Called without m_mutex held, so the output may call takeSamples() from within
    // samplesReady().
    const std::lock_guard locker(m_outputMutex);
    if (m_output)
        m_output->samplesReady();
}
