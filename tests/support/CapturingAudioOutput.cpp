// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CapturingAudioOutput.h"

#include <algorithm>
#include <utility>

namespace {

// One 16-bit sample for each tick of the sample rate, so half the byte count is the number of
// samples.
constexpr qint64 bytesPerSample = 2;
// At 16000 samples a second, 75 ms comes to 16000 * 2 * 75 / 1000 = 2400 bytes.
constexpr qint64 realTimeBufferMs = 75;
constexpr qint64 instantChunkMs = 1000;

} // namespace

CapturingAudioOutput::CapturingAudioOutput(std::shared_ptr<Capture> capture)
    : CapturingAudioOutput(std::move(capture), Behaviour())
{ }

CapturingAudioOutput::CapturingAudioOutput(std::shared_ptr<Capture> capture, Behaviour behaviour)
    : m_capture(std::move(capture))
    , m_behaviour(behaviour)
{ }

AudioOutputFactory CapturingAudioOutput::factory(std::shared_ptr<Capture> capture)
{
    return factory(std::move(capture), Behaviour());
}

AudioOutputFactory CapturingAudioOutput::factory(std::shared_ptr<Capture> capture,
                                                 Behaviour behaviour)
{
    // Captured by value, so the factory shares ownership of the capture, and all outputs it makes
    // add to the same counts and lists.
    return [capture, behaviour] {
        return std::make_unique<CapturingAudioOutput>(capture, behaviour);
    };
}

// With neverAnswers the output returns before m_reach changes, so it stays Opening and the
// callback is not run. Otherwise the callback runs inside open(), after the new reach is set, so
// it can already call reach() or start().
void CapturingAudioOutput::open(int sampleRate, Changed changed)
{
    m_capture->sampleRate = sampleRate;
    ++m_capture->opened;
    m_changed = std::move(changed);
    if (m_behaviour.neverAnswers)
        return;
    m_reach = m_behaviour.refusesStart ? Reach::Unreachable : Reach::Ready;
    if (m_changed)
        m_changed();
}

AudioOutput::Reach CapturingAudioOutput::reach() const
{
    return m_reach;
}

bool CapturingAudioOutput::start()
{
    // Closes a running segment first, so its heard bytes are recorded even when the new start is
    // then refused.
    stop();
    if (reach() != Reach::Ready)
        return false;
    ++m_capture->starts;
    m_capture->segments.append(QByteArray());
    m_playing = true;
    m_written = 0;
    m_played = 0;
    m_playedUpToNs = 0;
    m_clock.start();
    return true;
}

void CapturingAudioOutput::stop()
{
    if (!m_playing)
        return;
    // The check above keeps this to one entry for each started segment, however often stop() is
    // called.
    m_capture->heardBytes.append(playedBytes());
    m_playing = false;
}

qint64 CapturingAudioOutput::bytesFree() const
{
    if (!m_playing || reach() != Reach::Ready)
        return 0;
    if (m_behaviour.pace == Pace::Instant)
        return m_capture->sampleRate * bytesPerSample * instantChunkMs / 1000;
    // Free space is the buffer less what is written but not yet heard. With a 2400-byte buffer,
    // 4000 bytes written and 2400 played, 1600 are waiting and 800 are free.
    return bufferBytes() - (m_written - playedBytes());
}

qint64 CapturingAudioOutput::write(const char *data, qint64 size)
{
    const qint64 taken = std::min(size, bytesFree());
    if (taken <= 0)
        return 0;
    m_capture->segments.last().append(data, taken);
    m_written += taken;
    // The write that reaches the limit is still captured and reported as taken. Only later writes
    // get 0, because bytesFree() then finds the output not Ready.
    if (m_behaviour.failsAfterBytes >= 0 && m_written >= m_behaviour.failsAfterBytes) {
        m_reach = Reach::Unreachable;
        if (m_changed)
            m_changed();
    }
    return taken;
}

qint64 CapturingAudioOutput::playedUSecs() const
{
    return m_playing ? bytesToUSecs(playedBytes()) : 0;
}

qint64 CapturingAudioOutput::bufferBytes() const
{
    return m_capture->sampleRate * bytesPerSample * realTimeBufferMs / 1000;
}

qint64 CapturingAudioOutput::playedBytes() const
{
    if (m_behaviour.pace == Pace::Instant)
        return m_written;
    const qint64 nowNs = m_clock.nsecsElapsed();
    const qint64 samples = (nowNs - m_playedUpToNs) * m_capture->sampleRate / 1000000000;
    if (samples > 0) {
        // Capped at what was written, while the time mark below still moves on. Time spent with
        // nothing to play is therefore not credited to bytes written later.
        m_played = std::min(m_written, m_played + samples * bytesPerSample);
        // Advances only by the time of whole samples, so the remainder counts in the next call. At
        // 16000 Hz, 100000 ns gives 1 sample and moves the mark 62500 ns, leaving 37500.
        m_playedUpToNs += samples * 1000000000 / m_capture->sampleRate;
    }
    return m_played;
}

qint64 CapturingAudioOutput::bytesToUSecs(qint64 bytes) const
{
    // For example, 3200 bytes at 16000 Hz are 1600 samples, or 100000 microseconds. The rate is 0
    // until open() sets it, hence the check.
    return m_capture->sampleRate > 0 ? bytes / bytesPerSample * 1000000 / m_capture->sampleRate : 0;
}
