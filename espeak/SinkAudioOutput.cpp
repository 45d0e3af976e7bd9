// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SinkAudioOutput.h"

#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Long enough to ride over a late wake-up of the feeding thread, short enough that an
// interrupted page falls silent at once.
constexpr qint64 bufferMs = 75;
// A server that takes longer than this to answer is taken as gone.
constexpr pa_usec_t answerLimitUSecs = 1000 * PA_USEC_PER_MSEC;
// While playing, the server is asked this often whether it still answers.
constexpr pa_usec_t watchIntervalUSecs = 400 * PA_USEC_PER_MSEC;
constexpr qint64 bytesPerSample = 2;

const char applicationName[] = "Hidrostática";
const char streamName[] = "Lectura en voz alta";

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

class SinkAudioOutput::LoopThread
{
public:
    // The running thread of the outputs alive, or a new one; nothing when none can be started.
    static std::shared_ptr<LoopThread> acquire()
    {
        static std::mutex mutex;
        static std::weak_ptr<LoopThread> shared;
        const std::lock_guard lock(mutex);
        std::shared_ptr<LoopThread> thread = shared.lock();
        if (thread)
            return thread;
        pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
        if (!loop)
            return nullptr;
        if (pa_threaded_mainloop_start(loop) != 0) {
            pa_threaded_mainloop_free(loop);
            return nullptr;
        }
        thread = std::make_shared<LoopThread>(loop);
        shared = thread;
        return thread;
    }

    explicit LoopThread(pa_threaded_mainloop *loop)
        : m_loop(loop)
    { }
    // The thread only ever waits in poll(), which stopping wakes.
    ~LoopThread()
    {
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    LoopThread(const LoopThread &) = delete;
    LoopThread &operator=(const LoopThread &) = delete;

    pa_threaded_mainloop *loop() const { return m_loop; }

private:
    pa_threaded_mainloop *const m_loop;
};

SinkAudioOutput::~SinkAudioOutput()
{
    if (!m_loop)
        return;
    {
        const Lock lock(m_loop);
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
        if (m_connectEvent)
            api->defer_free(m_connectEvent);
        if (m_deadline)
            api->time_free(m_deadline);
        if (m_watch)
            api->time_free(m_watch);
        // Disconnecting only closes the socket: a server that does not answer cannot hold it.
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
    }
}

void SinkAudioOutput::open(int sampleRate, Changed changed)
{
    if (m_loop)
        return;
    m_sampleRate = sampleRate;
    m_changed = std::move(changed);
    m_loopThread = LoopThread::acquire();
    if (!m_loopThread) {
        setReach(Reach::Unreachable);
        return;
    }
    m_loop = m_loopThread->loop();
    const Lock lock(m_loop);
    // Making a connection reads the client's settings and sets up its shared memory, some 0.4 ms:
    // that is done on the mainloop thread.
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
    m_connectEvent = api->defer_new(api, &SinkAudioOutput::connectDue, this);
    if (!m_connectEvent)
        setReach(Reach::Unreachable);
}

void SinkAudioOutput::connect()
{
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), applicationName);
    if (!m_context) {
        setReach(Reach::Unreachable);
        return;
    }
    pa_context_set_state_callback(m_context, &SinkAudioOutput::contextStateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) != 0) {
        setReach(Reach::Unreachable);
        return;
    }
    m_deadline = pa_context_rttime_new(m_context, pa_rtclock_now() + answerLimitUSecs,
                                       &SinkAudioOutput::deadlinePassed, this);
}

bool SinkAudioOutput::start()
{
    if (m_reach != Reach::Ready)
        return false;
    const Lock lock(m_loop);
    // A stream already flushed by stop() holds nothing: flushing it again would only hold the
    // new piece back.
    if (!std::exchange(m_flushed, false))
        pa_operation_unref(pa_stream_flush(m_stream, nullptr, nullptr));
    m_written = 0;
    m_pieceKnown = false;
    ++m_piecesAsked;
    // Asked right after the flush, before anything of the new piece is written: the answer says
    // where the piece begins (see timingAnswered()). Writing need not wait for it.
    askTiming(true);
    startWatch();
    return true;
}

void SinkAudioOutput::stop()
{
    if (m_reach != Reach::Ready)
        return;
    const Lock lock(m_loop);
    if (!m_flushed)
        pa_operation_unref(pa_stream_flush(m_stream, nullptr, nullptr));
    m_flushed = true;
    m_written = 0;
    m_pieceKnown = false;
    stopWatch();
}

qint64 SinkAudioOutput::bytesFree() const
{
    if (m_reach != Reach::Ready)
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
    if (m_reach != Reach::Ready)
        return 0;
    const Lock lock(m_loop);
    pa_usec_t now = 0;
    // Interpolated from the server's last timing report: no round trip.
    if (!m_pieceKnown || pa_stream_get_time(m_stream, &now) != 0)
        return 0;
    const pa_sample_spec *format = pa_stream_get_sample_spec(m_stream);
    const auto startUSecs = qint64(pa_bytes_to_usec(uint64_t(m_pieceStart), format));
    const auto writtenUSecs = qint64(pa_bytes_to_usec(uint64_t(m_written), format));
    return std::clamp(qint64(now) - startUSecs, qint64(0), writtenUSecs);
}

void SinkAudioOutput::openStream()
{
    const pa_sample_spec format{PA_SAMPLE_S16LE, uint32_t(m_sampleRate), 1};
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(m_sampleRate * bytesPerSample * bufferMs / 1000);
    // Playback begins with the first sample, and goes on after running dry as soon as there is
    // more, however little: the last piece of a text is heard even when it is short.
    buffer.prebuf = uint32_t(bytesPerSample);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                                         | PA_STREAM_ADJUST_LATENCY);
    m_stream = pa_stream_new(m_context, streamName, &format, nullptr);
    if (!m_stream) {
        setReach(Reach::Unreachable);
        return;
    }
    pa_stream_set_state_callback(m_stream, &SinkAudioOutput::streamStateChanged, this);
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) != 0)
        setReach(Reach::Unreachable);
}

void SinkAudioOutput::setReach(Reach reach)
{
    if (m_reach == reach || m_reach == Reach::Unreachable)
        return;
    m_reach = reach;
    if (reach != Reach::Opening && m_deadline) {
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_deadline);
        m_deadline = nullptr;
    }
    if (reach == Reach::Unreachable)
        stopWatch();
    if (m_changed)
        m_changed();
}

void SinkAudioOutput::askTiming(bool forPieceStart)
{
    pa_operation *asked = pa_stream_update_timing_info(
            m_stream,
            forPieceStart ? &SinkAudioOutput::pieceStartKnown : &SinkAudioOutput::pingAnswered,
            this);
    if (!asked) {
        setReach(Reach::Unreachable);
        return;
    }
    pa_operation_unref(asked);
    if (m_pingSentUSecs == 0)
        m_pingSentUSecs = qint64(pa_rtclock_now());
}

void SinkAudioOutput::startWatch()
{
    const pa_usec_t at = pa_rtclock_now() + watchIntervalUSecs;
    if (m_watch)
        pa_context_rttime_restart(m_context, m_watch, at);
    else
        m_watch = pa_context_rttime_new(m_context, at, &SinkAudioOutput::watchTicked, this);
}

void SinkAudioOutput::stopWatch()
{
    if (m_watch) {
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_watch);
        m_watch = nullptr;
    }
}

// A question left unanswered for too long means the server has stopped; otherwise ask again.
void SinkAudioOutput::watch()
{
    if (m_pingSentUSecs != 0) {
        if (qint64(pa_rtclock_now()) - m_pingSentUSecs >= qint64(answerLimitUSecs)) {
            setReach(Reach::Unreachable);
            return;
        }
    } else {
        askTiming(false);
    }
    startWatch();
}

void SinkAudioOutput::timingAnswered(bool success, bool forPieceStart)
{
    m_pingSentUSecs = 0;
    if (!success) {
        setReach(Reach::Unreachable);
        return;
    }
    if (!forPieceStart || --m_piecesAsked > 0)
        return; // a later start() has flushed the stream again
    const pa_timing_info *timing = pa_stream_get_timing_info(m_stream);
    if (!timing || timing->write_index_corrupt) {
        ++m_piecesAsked;
        askTiming(true);
        return;
    }
    // The library adds to the server's answer what has been written since the question was sent:
    // the write index now, m_written past the start of the piece.
    m_pieceStart = timing->write_index - m_written;
    m_pieceKnown = true;
    if (m_changed)
        m_changed();
}

void SinkAudioOutput::connectDue(pa_mainloop_api *api, pa_defer_event *event, void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    api->defer_free(event);
    output->m_connectEvent = nullptr;
    output->connect();
}

void SinkAudioOutput::contextStateChanged(pa_context *context, void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output->setReach(Reach::Unreachable);
        break;
    default:
        break;
    }
}

void SinkAudioOutput::streamStateChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        output->setReach(Reach::Ready);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        output->setReach(Reach::Unreachable);
        break;
    default:
        break;
    }
}

void SinkAudioOutput::deadlinePassed(pa_mainloop_api *api, pa_time_event *event,
                                     const struct timeval *, void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    api->time_free(event);
    output->m_deadline = nullptr;
    output->setReach(Reach::Unreachable);
}

void SinkAudioOutput::watchTicked(pa_mainloop_api *, pa_time_event *, const struct timeval *,
                                  void *self)
{
    static_cast<SinkAudioOutput *>(self)->watch();
}

void SinkAudioOutput::pieceStartKnown(pa_stream *, int success, void *self)
{
    static_cast<SinkAudioOutput *>(self)->timingAnswered(success != 0, true);
}

void SinkAudioOutput::pingAnswered(pa_stream *, int success, void *self)
{
    static_cast<SinkAudioOutput *>(self)->timingAnswered(success != 0, false);
}
