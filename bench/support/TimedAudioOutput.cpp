// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimedAudioOutput.h"

#include "BenchClock.h"

#include <utility>

// Stands between an inner output and the real source of samples. open() gives the inner output
// this object as its source, so its requests for samples reach takeSamples(), which forwards them
// and notes their time and size. start() adds a segment to the shared log, takeSamples() writes to
// the last one, and stop() ends the noting. open() must come first, since it sets the source and
// the sample rate. The log's mutex guards both the segments and m_started.
QList<TimedAudioOutput::Segment> TimedAudioOutput::Log::segments() const
{
    const std::lock_guard lock(m_mutex);
    return m_segments;
}

TimedAudioOutput::TimedAudioOutput(std::unique_ptr<AudioOutput> inner, std::shared_ptr<Log> log)
    : m_inner(std::move(inner))
    , m_log(std::move(log))
{ }

AudioOutputFactory TimedAudioOutput::factory(AudioOutputFactory innerFactory,
                                             std::shared_ptr<Log> log)
{
    return [innerFactory = std::move(innerFactory), log]() -> std::unique_ptr<AudioOutput> {
        std::unique_ptr<AudioOutput> inner = innerFactory();
        if (!inner)
            return nullptr;
        return std::make_unique<TimedAudioOutput>(std::move(inner), log);
    };
}

void TimedAudioOutput::open(int sampleRate, AudioOutput::Source &source, Changed changed)
{
    m_sampleRate = sampleRate;
    m_source = &source;
    m_inner->open(sampleRate, *this, std::move(changed));
}

AudioOutput::Reach TimedAudioOutput::reach() const
{
    return m_inner->reach();
}

void TimedAudioOutput::reconnect()
{
    m_inner->reconnect();
}

bool TimedAudioOutput::start()
{
    const qint64 at = BenchClock::nowNs();
    {
        // Noted first: the inner output may take samples before start() returns.
        const std::lock_guard lock(m_log->m_mutex);
        m_log->m_segments.append({at, 0, m_sampleRate, {}, {}});
        m_started = true;
    }
    // The lock is released before this call: if samples are taken inside it, takeSamples() locks
    // the same non-recursive mutex.
    const bool started = m_inner->start();
    const std::lock_guard lock(m_log->m_mutex);
    if (started) {
        m_log->m_segments.last().startReturnedNs = BenchClock::nowNs();
    } else {
        // A failed start leaves no segment behind, nor any pieces noted in it meanwhile.
        m_log->m_segments.removeLast();
        m_started = false;
    }
    return started;
}

void TimedAudioOutput::stop()
{
    // Stopped before the flag is cleared, so pieces taken up to then still count.
    m_inner->stop();
    const std::lock_guard lock(m_log->m_mutex);
    m_started = false;
}

void TimedAudioOutput::samplesReady()
{
    m_inner->samplesReady();
}

qint64 TimedAudioOutput::takenUSecs() const
{
    return m_inner->takenUSecs();
}

qint64 TimedAudioOutput::playedUSecs() const
{
    return m_inner->playedUSecs();
}

qint64 TimedAudioOutput::takeSamples(char *data, qint64 maxBytes)
{
    const qint64 taken = m_source->takeSamples(data, maxBytes);
    if (taken <= 0)
        return taken;
    const qint64 at = BenchClock::nowNs();
    bool first = false;
    {
        const std::lock_guard lock(m_log->m_mutex);
        if (!m_started || m_log->m_segments.isEmpty())
            return taken;
        Segment &segment = m_log->m_segments.last();
        first = segment.takes.isEmpty();
        // Running total: after pieces of 4096 and 2048 bytes, the third gets 4096 + 2048 = 6144.
        const qint64 before
                = first ? 0 : segment.takes.last().bytesBefore + segment.takes.last().bytes;
        segment.takes.append({at, before, taken});
        if (m_log->keepSamples)
            segment.samples.append(data, taken);
    }
    // Called with the lock released, so the callback may itself call segments().
    if (first && m_log->firstSamples)
        m_log->firstSamples(at);
    return taken;
}
