// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CapturingAudioOutput.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace {

// Stands in for a sound device by pulling samples from a source into a shared record. Opening
// connects according to the current behaviour and reports the resulting reach; a successful start
// begins a new segment and queues the first pull. Pulls then run from the event loop, set off by
// the source's announcements or, at real-time pace, by a timer that waits for the buffer to empty.
// Stopping, or a breakdown while playing, closes the segment by noting how much of it had been
// heard.
constexpr qint64 bytesPerSample = 2;
constexpr qint64 realTimeBufferMs = 75;
constexpr int realTimePullMs = 10; // how often a real-time output looks for room
constexpr qint64 pullChunkBytes = 4096;

} // namespace

CapturingAudioOutput::CapturingAudioOutput(std::shared_ptr<Capture> capture)
    : CapturingAudioOutput(std::move(capture), Behaviour())
{ }

// Puts the behaviour in an object of its own, so later changes to the caller's copy have no effect
// here.
CapturingAudioOutput::CapturingAudioOutput(std::shared_ptr<Capture> capture, Behaviour behaviour)
    : CapturingAudioOutput(std::move(capture), std::make_shared<Behaviour>(behaviour))
{ }

// The last initialiser reads the member, because the parameter has been moved from by then;
// m_behaviourSource must therefore stay declared before m_behaviour.
CapturingAudioOutput::CapturingAudioOutput(std::shared_ptr<Capture> capture,
                                           std::shared_ptr<Behaviour> behaviour)
    : m_capture(std::move(capture))
    , m_behaviourSource(std::move(behaviour))
    , m_behaviour(*m_behaviourSource)
{
    m_pace.setSingleShot(true);
    QObject::connect(&m_pace, &QTimer::timeout, &m_pullContext, [this] { pull(); });
}

AudioOutputFactory CapturingAudioOutput::factory(std::shared_ptr<Capture> capture)
{
    return factory(std::move(capture), Behaviour());
}

AudioOutputFactory CapturingAudioOutput::factory(std::shared_ptr<Capture> capture,
                                                 Behaviour behaviour)
{
    return factory(std::move(capture), std::make_shared<Behaviour>(behaviour));
}

AudioOutputFactory CapturingAudioOutput::factory(std::shared_ptr<Capture> capture,
                                                 std::shared_ptr<Behaviour> behaviour)
{
    // The shared pointers are captured by copy, so outputs made by one factory add to the same
    // capture and follow the same behaviour.
    return [capture, behaviour] {
        return std::make_unique<CapturingAudioOutput>(capture, behaviour);
    };
}

void CapturingAudioOutput::open(int sampleRate, Source &source, Changed changed)
{
    m_capture->sampleRate = sampleRate;
    m_source = &source;
    m_changed = std::move(changed);
    // Comes last because it can call m_changed before open() returns. The source is not owned and
    // must stay alive while pulls can run.
    connect();
}

void CapturingAudioOutput::reconnect()
{
    if (m_reach != Reach::Unreachable)
        return;
    // Set directly, so no change is reported yet. Leaving Unreachable also matters for a second
    // refusal: setReach() ignores a reach that is already set.
    m_reach = Reach::Opening;
    connect();
}

void CapturingAudioOutput::connect()
{
    m_behaviour = *m_behaviourSource;
    ++m_capture->connections;
    if (m_behaviour.neverAnswers)
        return;
    setReach(m_behaviour.refusesStart ? Reach::Unreachable : Reach::Ready);
}

AudioOutput::Reach CapturingAudioOutput::reach() const
{
    return m_reach;
}

bool CapturingAudioOutput::start()
{
    // Closes a running segment first, so its heardBytes entry is added before the next segment
    // begins. This happens even if the start then fails.
    stop();
    if (reach() != Reach::Ready)
        return false;
    ++m_capture->starts;
    m_capture->segments.append(QByteArray());
    m_playing = true;
    m_taken = 0;
    m_played = 0;
    m_playedUpToNs = 0;
    m_clock.start();
    samplesReady();
    return true;
}

void CapturingAudioOutput::stop()
{
    m_pace.stop();
    if (!m_playing)
        return;
    // A pull still queued after this finds m_playing false and takes nothing.
    m_capture->heardBytes.append(playedBytes());
    m_playing = false;
}

void CapturingAudioOutput::samplesReady()
{
    // Announcements made before the queued pull runs collapse into that one pull.
    if (!m_pullPending.exchange(true))
        QMetaObject::invokeMethod(
                &m_pullContext, [this] { pull(); }, Qt::QueuedConnection);
}

void CapturingAudioOutput::pull()
{
    // Cleared before taking samples, so an announcement made during the pull queues another one
    // instead of being lost.
    m_pullPending = false;
    if (!m_playing || reach() != Reach::Ready)
        return;
    const bool realTime = m_behaviour.pace == Pace::RealTime;
    for (;;) {
        // Taken minus played is what still waits in the buffer. With 3307 bytes of buffer, 3307
        // taken and 441 played, 441 are free, cut to 440 below to keep samples whole.
        qint64 room = realTime ? bufferBytes() - (m_taken - playedBytes()) : pullChunkBytes;
        // Stops exactly at the limit: with a limit of 5000 and 4096 taken, the next piece is at
        // most 904 bytes.
        if (m_behaviour.failsAfterBytes >= 0)
            room = std::min(room, m_behaviour.failsAfterBytes - m_taken);
        room -= room % bytesPerSample;
        if (room <= 0)
            break;
        QByteArray piece(room, Qt::Uninitialized);
        const qint64 taken = m_source->takeSamples(piece.data(), room);
        if (taken > 0) {
            m_capture->segments.last().append(piece.constData(), taken);
            m_taken += taken;
        }
        if (m_behaviour.failsAfterBytes >= 0 && m_taken >= m_behaviour.failsAfterBytes) {
            setReach(Reach::Unreachable);
            return;
        }
        if (taken < room)
            return; // the source says when it has more
    }
    // The buffer is full: a real-time output takes more as it plays.
    if (realTime)
        m_pace.start(realTimePullMs);
}

void CapturingAudioOutput::setReach(Reach reach)
{
    if (m_reach == reach)
        return;
    m_reach = reach;
    // The segment is closed before the callback runs, so a later stop() does not add a second
    // heardBytes entry.
    if (reach == Reach::Unreachable && m_playing) {
        m_capture->heardBytes.append(playedBytes());
        m_playing = false;
    }
    if (m_changed)
        m_changed();
}

qint64 CapturingAudioOutput::takenUSecs() const
{
    return m_playing ? bytesToUSecs(m_taken) : 0;
}

qint64 CapturingAudioOutput::playedUSecs() const
{
    return m_playing ? bytesToUSecs(playedBytes()) : 0;
}

qint64 CapturingAudioOutput::bufferBytes() const
{
    // At 22050 Hz this gives 22050 × 2 × 75 ÷ 1000 = 3307 bytes.
    return m_capture->sampleRate * bytesPerSample * realTimeBufferMs / 1000;
}

qint64 CapturingAudioOutput::playedBytes() const
{
    if (m_behaviour.pace == Pace::Instant)
        return m_taken;
    const qint64 nowNs = m_clock.nsecsElapsed();
    const qint64 samples = (nowNs - m_playedUpToNs) * m_capture->sampleRate / 1000000000;
    if (samples > 0) {
        // Capped at what was taken. Time spent with an empty buffer is still used up below, so
        // samples that come late are not counted as heard at once.
        m_played = std::min(m_taken, m_played + samples * bytesPerSample);
        // Advances only by the time of whole samples and leaves the rest for the next call. At
        // 22050 Hz, 1 ms gives 22 samples, or 997732 ns, and 2268 ns carry over; otherwise
        // frequent calls would make playback lag.
        m_playedUpToNs += samples * 1000000000 / m_capture->sampleRate;
    }
    return m_played;
}

qint64 CapturingAudioOutput::bytesToUSecs(qint64 bytes) const
{
    // The rate is 0 until open() sets it, hence the guard against dividing by zero. At 22050 Hz,
    // 44100 bytes are 1000000 µs.
    return m_capture->sampleRate > 0 ? bytes / bytesPerSample * 1000000 / m_capture->sampleRate : 0;
}
