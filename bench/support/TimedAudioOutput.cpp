// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimedAudioOutput.h"

#include "BenchClock.h"

#include <utility>

// Decorates an AudioOutput: calls go to the inner output, and start() and write() also record
// their times in a shared log. A successful start() opens a segment, and later writes are added to
// the last one until stop(). The log is shared with whoever made it, so it can be read after the
// output is gone.
TimedAudioOutput::TimedAudioOutput(std::unique_ptr<AudioOutput> inner, std::shared_ptr<Log> log)
    : m_inner(std::move(inner))
    , m_log(std::move(log))
{ }

AudioOutputFactory TimedAudioOutput::factory(AudioOutputFactory innerFactory,
                                             std::shared_ptr<Log> log)
{
    return [innerFactory = std::move(innerFactory), log]() -> std::unique_ptr<AudioOutput> {
        std::unique_ptr<AudioOutput> inner = innerFactory();
        // No inner output means no wrapper, so the caller still sees the null result.
        if (!inner)
            return nullptr;
        return std::make_unique<TimedAudioOutput>(std::move(inner), log);
    };
}

void TimedAudioOutput::open(int sampleRate, Changed changed)
{
    m_sampleRate = sampleRate;
    m_inner->open(sampleRate, std::move(changed));
}

AudioOutput::Reach TimedAudioOutput::reach() const
{
    return m_inner->reach();
}

bool TimedAudioOutput::start()
{
    // Taken before the call, so that the segment shows how long the inner start() took.
    const qint64 at = BenchClock::nowNs();
    m_started = m_inner->start();
    if (m_started)
        m_log->segments.append({at, BenchClock::nowNs(), m_sampleRate, {}, {}});
    return m_started;
}

void TimedAudioOutput::stop()
{
    m_inner->stop();
    m_started = false;
}

qint64 TimedAudioOutput::bytesFree() const
{
    return m_inner->bytesFree();
}

qint64 TimedAudioOutput::write(const char *data, qint64 size)
{
    const qint64 taken = m_inner->write(data, size);
    // Writes that took nothing or came outside a started segment go unlogged.
    if (taken <= 0 || !m_started || m_log->segments.isEmpty())
        return taken;
    const qint64 at = BenchClock::nowNs();
    Segment &segment = m_log->segments.last();
    const bool first = segment.writes.isEmpty();
    // Counts bytes taken, not offered: after writes that took 4096 and 2000, the next has 6096
    // before it.
    const qint64 before
            = first ? 0 : segment.writes.last().bytesBefore + segment.writes.last().bytes;
    segment.writes.append({at, before, taken});
    if (m_log->keepSamples)
        segment.samples.append(data, taken);
    if (first && m_log->firstSamples)
        m_log->firstSamples(at);
    return taken;
}

qint64 TimedAudioOutput::playedUSecs() const
{
    return m_inner->playedUSecs();
}
