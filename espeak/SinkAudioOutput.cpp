// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SinkAudioOutput.h"

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>

namespace {

// Long enough to ride over a late timer tick, short enough that an interrupted page falls
// silent at once.
constexpr qint64 bufferMs = 75;
// A server that takes longer than this to answer is taken as gone: the Qt thread waits for it.
constexpr pa_usec_t answerLimitUSecs = 1000 * PA_USEC_PER_MSEC;
constexpr qint64 bytesPerSample = 2;

const char applicationName[] = "Hidrostática";
const char streamName[] = "Lectura en voz alta";

// Set from the mainloop thread when the wait limit has passed.
struct WaitLimit
{
    pa_threaded_mainloop *loop = nullptr;
    bool passed = false;
};

void limitPassed(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata)
{
    auto *limit = static_cast<WaitLimit *>(userdata);
    limit->passed = true;
    pa_threaded_mainloop_signal(limit->loop, 0);
}

} // namespace

class SinkAudioOutput::Lock
{
public:
    explicit Lock(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~Lock() { pa_threaded_mainloop_unlock(m_loop); }

    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

private:
    pa_threaded_mainloop *const m_loop;
};

SinkAudioOutput::SinkAudioOutput() = default;

SinkAudioOutput::~SinkAudioOutput()
{
    stop();
    dropContext();
    if (m_loop) {
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }
}

bool SinkAudioOutput::start(int sampleRate)
{
    stop();
    return connectContext() && openStream(sampleRate);
}

void SinkAudioOutput::stop()
{
    dropStream();
    m_written = 0;
}

qint64 SinkAudioOutput::bytesFree() const
{
    if (!m_stream || hasFailed())
        return 0;
    const Lock lock(m_loop);
    const size_t writable = pa_stream_writable_size(m_stream);
    return writable == size_t(-1) ? 0 : qint64(writable);
}

qint64 SinkAudioOutput::write(const char *data, qint64 size)
{
    const qint64 room = std::min(size, bytesFree());
    const qint64 taken = room - room % bytesPerSample;
    if (taken <= 0)
        return 0;
    const Lock lock(m_loop);
    if (pa_stream_write(m_stream, data, size_t(taken), nullptr, 0, PA_SEEK_RELATIVE) != 0)
        return 0;
    m_written += taken;
    return taken;
}

qint64 SinkAudioOutput::playedUSecs() const
{
    if (!m_stream)
        return 0;
    pa_usec_t played = 0;
    {
        const Lock lock(m_loop);
        // Interpolated from the server's last timing report: no round trip.
        if (pa_stream_get_time(m_stream, &played) != 0)
            return 0;
    }
    const pa_sample_spec *sampleFormat = pa_stream_get_sample_spec(m_stream);
    const qint64 writtenUSecs = m_written / bytesPerSample * 1000000 / sampleFormat->rate;
    return std::min(qint64(played), writtenUSecs);
}

bool SinkAudioOutput::hasFailed() const
{
    return m_stream && (m_streamBroken || m_contextBroken);
}

bool SinkAudioOutput::connectContext()
{
    if (m_context && !m_contextBroken)
        return true;
    dropContext();
    if (!m_loop) {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        if (pa_threaded_mainloop_start(m_loop) != 0) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
            return false;
        }
    }
    {
        const Lock lock(m_loop);
        m_contextBroken = false;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), applicationName);
        if (!m_context)
            return false;
        pa_context_set_state_callback(m_context, &SinkAudioOutput::contextStateChanged, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0) {
            waitUntil([this] {
                return !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))
                       || pa_context_get_state(m_context) == PA_CONTEXT_READY;
            });
        }
        if (pa_context_get_state(m_context) == PA_CONTEXT_READY)
            return true;
    }
    dropContext();
    return false;
}

void SinkAudioOutput::dropContext()
{
    if (!m_context)
        return;
    {
        const Lock lock(m_loop);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    m_contextBroken = false;
}

bool SinkAudioOutput::openStream(int sampleRate)
{
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
    const auto bufferBytes = uint32_t(sampleRate * bytesPerSample * bufferMs / 1000);
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = bufferBytes;
    // Playback begins with the first sample, and goes on after running dry as soon as there is
    // more, however little: the last piece of a text is heard even when it is short.
    buffer.prebuf = uint32_t(bytesPerSample);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                                         | PA_STREAM_ADJUST_LATENCY);

    {
        const Lock lock(m_loop);
        m_streamBroken = false;
        m_stream = pa_stream_new(m_context, streamName, &sampleFormat, nullptr);
        if (!m_stream)
            return false;
        pa_stream_set_state_callback(m_stream, &SinkAudioOutput::streamStateChanged, this);
        if (pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) == 0) {
            waitUntil([this] {
                return !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream))
                       || pa_stream_get_state(m_stream) == PA_STREAM_READY;
            });
        }
        if (pa_stream_get_state(m_stream) == PA_STREAM_READY)
            return true;
    }
    dropStream();
    return false;
}

void SinkAudioOutput::dropStream()
{
    if (!m_stream)
        return;
    const Lock lock(m_loop);
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    // The server drops what it holds of the stream at once.
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

template<typename Ready>
bool SinkAudioOutput::waitUntil(Ready ready)
{
    WaitLimit limit{m_loop};
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
    timeval at;
    pa_timeval_add(pa_gettimeofday(&at), answerLimitUSecs);
    pa_time_event *event = api->time_new(api, &at, &limitPassed, &limit);
    while (!ready() && !limit.passed)
        pa_threaded_mainloop_wait(m_loop);
    api->time_free(event);
    return ready();
}

void SinkAudioOutput::contextStateChanged(pa_context *context, void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
        output->m_contextBroken = true;
    pa_threaded_mainloop_signal(output->m_loop, 0);
}

void SinkAudioOutput::streamStateChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        output->m_streamBroken = true;
    pa_threaded_mainloop_signal(output->m_loop, 0);
}
