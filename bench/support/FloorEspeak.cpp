// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloorEspeak.h"

#include "BenchClock.h"

#include <espeak-ng/speak_lib.h>
#include <pulse/simple.h>

#include <chrono>
#include <cstdint>

namespace {

// Runs espeak-ng with as little around it as possible, either to play a text or to time how soon
// its first samples come. The synthesis callback reaches the running object through this pointer,
// notes the samples' arrival and writes them to the stream if there is one. firstSamples() builds
// on speak() and stop(): it arms the timing fields, waits on m_arrived and cancels the rest.
// m_mutex guards those timing fields, while m_stopping is atomic because the callback reads it
// without the lock.
std::atomic<FloorEspeak *> activeEngine{nullptr};

constexpr int bytesPerSample = 2;

pa_simple *openStream(int sampleRate, int sinkBufferMs)
{
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    // For 22050 Hz and 50 ms this is 22050 * 2 * 50 / 1000 = 2205 bytes.
    buffer.tlength = uint32_t(sampleRate * bytesPerSample * sinkBufferMs / 1000);
    // Plays from the first sample on, also after running dry between two texts.
    buffer.prebuf = uint32_t(bytesPerSample);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    return pa_simple_new(nullptr, "bench floor", PA_STREAM_PLAYBACK, nullptr, "speech",
                         &sampleFormat, nullptr, &buffer, nullptr);
}

} // namespace

FloorEspeak::~FloorEspeak()
{
    terminate();
}

bool FloorEspeak::start(int espeakBufferMs, std::optional<int> sinkBufferMs)
{
    if (m_running)
        return true;
    const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, espeakBufferMs, nullptr, 0);
    if (sampleRate <= 0)
        return false;
    if (sinkBufferMs)
        m_stream = openStream(sampleRate, *sinkBufferMs);
    // A null stream is a failure only if one was asked for. m_running is not set yet, so
    // terminate() frees the stream alone and espeak-ng is shut down separately.
    if ((sinkBufferMs && !m_stream) || espeak_SetVoiceByName("es") != EE_OK) {
        terminate();
        espeak_Terminate();
        return false;
    }
    activeEngine = this;
    espeak_SetSynthCallback([](short *samples, int count, espeak_EVENT *events) {
        return onSynthesized(samples, count, events);
    });
    m_running = true;
    return true;
}

bool FloorEspeak::speak(const QByteArray &utf8)
{
    if (!m_running)
        return false;
    m_stopping = false;
    return espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                        espeakCHARS_UTF8, nullptr, nullptr)
           == EE_OK;
}

std::optional<FloorEspeak::Timing> FloorEspeak::firstSamples(const QString &text, int timeoutMs)
{
    if (!m_running)
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    {
        const std::lock_guard lock(m_mutex);
        // Armed before speak(), since the first samples may arrive on the other thread before
        // speak() has even returned. Zero means that none have come yet.
        m_firstSamplesNs = 0;
        m_timing = true;
    }
    const qint64 calledNs = BenchClock::nowNs();
    const bool spoken = speak(utf8);
    const qint64 returnedNs = BenchClock::nowNs();
    if (!spoken)
        return std::nullopt;
    std::unique_lock lock(m_mutex);
    // The predicate is checked before sleeping, so samples that arrived during speak() are not
    // missed.
    const bool arrived = m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                            [this] { return m_firstSamplesNs != 0; });
    // Later callbacks of this text leave the timing fields alone from here on.
    m_timing = false;
    const qint64 firstNs = m_firstSamplesNs;
    // stop() waits for the callback to finish, and the callback may be waiting for m_mutex in
    // noteSamples(). Holding the lock across stop() would deadlock.
    lock.unlock();
    stop();
    if (!arrived)
        return std::nullopt;
    // Both times count from the same start: a call at 0 ms that returns at 0.2 ms with samples at
    // 5 ms gives 0.2 and 5.
    return Timing{BenchClock::msBetween(calledNs, returnedNs),
                  BenchClock::msBetween(calledNs, firstNs)};
}

bool FloorEspeak::isSpeaking() const
{
    return m_running && espeak_IsPlaying() != 0;
}

void FloorEspeak::stop()
{
    if (!m_running)
        return;
    m_stopping = true;
    // Returns once espeak-ng's thread has left the callback: the stream is this thread's again.
    espeak_Cancel();
    if (m_stream)
        pa_simple_flush(m_stream, nullptr);
}

void FloorEspeak::terminate()
{
    if (m_running) {
        // Ends the callback's use of the stream before it is freed further down.
        stop();
        espeak_Terminate();
        activeEngine = nullptr;
        m_running = false;
    }
    if (m_stream) {
        pa_simple_free(m_stream);
        m_stream = nullptr;
    }
}

void FloorEspeak::noteSamples()
{
    // Read before taking the lock, so that waiting for the mutex does not lengthen the measured
    // time.
    const qint64 now = BenchClock::nowNs();
    const std::lock_guard lock(m_mutex);
    // Only the first piece after arming is kept; playback through speak() alone records nothing.
    if (m_timing && m_firstSamplesNs == 0) {
        m_firstSamplesNs = now;
        m_arrived.notify_all();
    }
}

int FloorEspeak::onSynthesized(short *samples, int count, void *)
{
    FloorEspeak *engine = activeEngine.load();
    if (!engine || engine->m_stopping)
        return 1;
    // A call without samples carries no sound to time or write, and 0 lets the synthesis go on.
    if (!samples || count <= 0)
        return 0;
    // Noted before the write, which can block while the stream's buffer is full.
    engine->noteSamples();
    if (engine->m_stream
        && pa_simple_write(engine->m_stream, samples, size_t(count) * bytesPerSample, nullptr) != 0)
        return 1;
    return 0;
}
