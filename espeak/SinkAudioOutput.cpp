// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SinkAudioOutput.h"

#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <utility>

namespace {

// Long enough to ride over a late wake-up of the mainloop thread, short enough that an
// interrupted page falls silent at once.
constexpr qint64 bufferMs = 75;
// A server that takes longer than this to let a connection through is taken as gone.
constexpr pa_usec_t connectLimitUSecs = 1000 * PA_USEC_PER_MSEC;
// While playing, the server is asked this often whether it still answers, and an answer that
// takes longer than answerLimit means that it has stopped: noticed within 950 ms.
constexpr pa_usec_t pingIntervalUSecs = 250 * PA_USEC_PER_MSEC;
constexpr pa_usec_t answerLimitUSecs = 700 * PA_USEC_PER_MSEC;
constexpr qint64 bytesPerSample = 2;

const char applicationName[] = "Hidrostática";
const char streamName[] = "Lectura en voz alta";

pa_mainloop_api *apiOf(pa_threaded_mainloop *loop)
{
    return pa_threaded_mainloop_get_api(loop);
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

SinkAudioOutput::~SinkAudioOutput()
{
    if (!m_loop)
        return;
    {
        const Lock lock(m_loop);
        pa_mainloop_api *api = apiOf(m_loop);
        for (pa_defer_event *event : {m_connectEvent, m_fillEvent}) {
            if (event)
                api->defer_free(event);
        }
        m_connectEvent = m_fillEvent = nullptr;
        disconnect();
    }
    // The thread only ever waits in poll(), which stopping wakes.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void SinkAudioOutput::open(int sampleRate, Source &source, Changed changed)
{
    if (m_loop)
        return;
    m_sampleRate = sampleRate;
    m_source = &source;
    m_changed = std::move(changed);
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) != 0) {
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        m_reach = Reach::Unreachable;
        if (m_changed)
            m_changed();
        return;
    }
    const Lock lock(m_loop);
    pa_mainloop_api *api = apiOf(m_loop);
    m_fillEvent = api->defer_new(api, &SinkAudioOutput::fillDue, this);
    if (m_fillEvent)
        api->defer_enable(m_fillEvent, 0);
    // Making a connection reads the client's settings and sets up its shared memory, some 0.4 ms:
    // that is done on the mainloop thread.
    m_connectEvent = api->defer_new(api, &SinkAudioOutput::connectDue, this);
    if (!m_connectEvent || !m_fillEvent)
        setReach(Reach::Unreachable);
}

void SinkAudioOutput::reconnect()
{
    if (!m_loop || m_reach != Reach::Unreachable)
        return;
    const Lock lock(m_loop);
    disconnect();
    pa_mainloop_api *api = apiOf(m_loop);
    if (!m_connectEvent)
        m_connectEvent = api->defer_new(api, &SinkAudioOutput::connectDue, this);
    if (!m_connectEvent)
        return;
    m_reach = Reach::Opening;
    if (m_changed)
        m_changed();
}

void SinkAudioOutput::connect()
{
    m_context = pa_context_new(apiOf(m_loop), applicationName);
    if (!m_context) {
        setReach(Reach::Unreachable);
        return;
    }
    pa_context_set_state_callback(m_context, &SinkAudioOutput::contextStateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) != 0) {
        setReach(Reach::Unreachable);
        return;
    }
    m_deadline = pa_context_rttime_new(m_context, pa_rtclock_now() + connectLimitUSecs,
                                       &SinkAudioOutput::deadlinePassed, this);
}

// Drops the connection and everything that belongs to it; the mainloop thread stays.
void SinkAudioOutput::disconnect()
{
    pa_mainloop_api *api = apiOf(m_loop);
    for (pa_time_event **event : {&m_deadline, &m_ping}) {
        if (*event)
            api->time_free(*event);
        *event = nullptr;
    }
    // Disconnecting only closes the socket: a server that does not answer cannot hold it.
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    m_playing = false;
    m_piecesAsked = 0;
    m_pieceKnown = false;
    m_taken = 0;
    m_flushed = true;
    m_questionsOpen = 0;
}

bool SinkAudioOutput::start()
{
    if (m_reach != Reach::Ready)
        return false;
    const Lock lock(m_loop);
    // A stream already flushed holds nothing: flushing it again would only hold the new piece
    // back.
    if (!std::exchange(m_flushed, true))
        pa_operation_unref(pa_stream_flush(m_stream, nullptr, nullptr));
    m_taken = 0;
    m_pieceKnown = false;
    ++m_piecesAsked;
    // Asked right after the flush, before anything of the new piece is written: the answer says
    // where the piece begins (see timingAnswered()). Taking samples need not wait for it.
    askTiming(true);
    m_playing = true;
    // The stream may have room already: the mainloop thread takes what the source has.
    apiOf(m_loop)->defer_enable(m_fillEvent, 1);
    return true;
}

void SinkAudioOutput::stop()
{
    if (m_reach != Reach::Ready)
        return;
    const Lock lock(m_loop);
    m_playing = false;
    if (!std::exchange(m_flushed, true))
        pa_operation_unref(pa_stream_flush(m_stream, nullptr, nullptr));
    m_taken = 0;
    m_pieceKnown = false;
    // A question already asked is still waited for: a server that falls silent just now is
    // noticed all the same.
    if (m_ping) {
        apiOf(m_loop)->time_free(m_ping);
        m_ping = nullptr;
    }
}

void SinkAudioOutput::samplesReady()
{
    if (!m_loop || m_reach != Reach::Ready)
        return;
    const Lock lock(m_loop);
    if (m_playing)
        apiOf(m_loop)->defer_enable(m_fillEvent, 1);
}

qint64 SinkAudioOutput::takenUSecs() const
{
    if (m_reach != Reach::Ready)
        return 0;
    const Lock lock(m_loop);
    return bytesToUSecs(m_taken);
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
    return std::clamp(qint64(now) - bytesToUSecs(m_pieceStart), qint64(0), bytesToUSecs(m_taken));
}

qint64 SinkAudioOutput::bytesToUSecs(qint64 bytes) const
{
    return m_sampleRate > 0 ? bytes / bytesPerSample * 1000000 / m_sampleRate : 0;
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
    pa_stream_set_write_callback(m_stream, &SinkAudioOutput::writable, this);
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) != 0)
        setReach(Reach::Unreachable);
}

void SinkAudioOutput::setReach(Reach reach)
{
    // Only reconnect() leaves Unreachable.
    if (m_reach == reach || m_reach == Reach::Unreachable)
        return;
    m_reach = reach;
    if (m_deadline && (reach == Reach::Unreachable || m_questionsOpen == 0)) {
        apiOf(m_loop)->time_free(m_deadline);
        m_deadline = nullptr;
    }
    if (reach == Reach::Unreachable) {
        m_playing = false;
        if (m_ping) {
            apiOf(m_loop)->time_free(m_ping);
            m_ping = nullptr;
        }
    }
    if (m_changed)
        m_changed();
}

// Takes from the source what the stream has room for, writing it in place into the stream's
// own buffer.
void SinkAudioOutput::fill(size_t writable)
{
    while (m_playing && m_stream && writable >= size_t(bytesPerSample)) {
        void *data = nullptr;
        size_t room = writable;
        if (pa_stream_begin_write(m_stream, &data, &room) != 0 || !data) {
            setReach(Reach::Unreachable);
            return;
        }
        room = std::min(room, writable);
        const qint64 taken = m_source->takeSamples(static_cast<char *>(data), qint64(room));
        if (taken <= 0) {
            pa_stream_cancel_write(m_stream);
            return;
        }
        if (pa_stream_write(m_stream, data, size_t(taken), nullptr, 0, PA_SEEK_RELATIVE) != 0) {
            setReach(Reach::Unreachable);
            return;
        }
        m_taken += taken;
        m_flushed = false;
        writable -= size_t(taken);
        if (size_t(taken) < room)
            return; // the source has no more for now: it says when it has
    }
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
    if (m_questionsOpen++ == 0) {
        const pa_usec_t at = pa_rtclock_now() + answerLimitUSecs;
        if (m_deadline)
            pa_context_rttime_restart(m_context, m_deadline, at);
        else
            m_deadline
                    = pa_context_rttime_new(m_context, at, &SinkAudioOutput::deadlinePassed, this);
    }
}

void SinkAudioOutput::pingLater()
{
    const pa_usec_t at = pa_rtclock_now() + pingIntervalUSecs;
    if (m_ping)
        pa_context_rttime_restart(m_context, m_ping, at);
    else
        m_ping = pa_context_rttime_new(m_context, at, &SinkAudioOutput::pingDue, this);
}

void SinkAudioOutput::timingAnswered(bool success, bool forPieceStart)
{
    // A server taken as gone may still answer once it goes on: that changes nothing until
    // reconnect().
    if (m_reach != Reach::Ready)
        return;
    if (!success) {
        setReach(Reach::Unreachable);
        return;
    }
    m_questionsOpen = std::max(m_questionsOpen - 1, 0);
    // The server answers: a question still open is given the whole limit from now.
    if (m_deadline) {
        pa_context_rttime_restart(m_context, m_deadline,
                                  m_questionsOpen > 0 ? pa_rtclock_now() + answerLimitUSecs
                                                      : PA_USEC_INVALID);
    }
    if (m_playing && m_questionsOpen == 0)
        pingLater();
    if (!forPieceStart || --m_piecesAsked > 0)
        return; // a later start() has flushed the stream again
    const pa_timing_info *timing = pa_stream_get_timing_info(m_stream);
    if (!timing || timing->write_index_corrupt) {
        ++m_piecesAsked;
        askTiming(true);
        return;
    }
    // The library adds to the server's answer what has been written since the question was sent:
    // the write index now, m_taken past the start of the piece.
    m_pieceStart = timing->write_index - m_taken;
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

void SinkAudioOutput::fillDue(pa_mainloop_api *api, pa_defer_event *event, void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    api->defer_enable(event, 0);
    if (output->m_stream && output->m_reach == Reach::Ready) {
        const size_t writable = pa_stream_writable_size(output->m_stream);
        if (writable != size_t(-1))
            output->fill(writable);
    }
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

void SinkAudioOutput::writable(pa_stream *, size_t bytes, void *self)
{
    static_cast<SinkAudioOutput *>(self)->fill(bytes);
}

void SinkAudioOutput::deadlinePassed(pa_mainloop_api *, pa_time_event *, const struct timeval *,
                                     void *self)
{
    static_cast<SinkAudioOutput *>(self)->setReach(Reach::Unreachable);
}

void SinkAudioOutput::pingDue(pa_mainloop_api *, pa_time_event *, const struct timeval *,
                              void *self)
{
    auto *output = static_cast<SinkAudioOutput *>(self);
    if (output->m_playing && output->m_questionsOpen == 0)
        output->askTiming(false);
}

void SinkAudioOutput::pieceStartKnown(pa_stream *, int success, void *self)
{
    static_cast<SinkAudioOutput *>(self)->timingAnswered(success != 0, true);
}

void SinkAudioOutput::pingAnswered(pa_stream *, int success, void *self)
{
    static_cast<SinkAudioOutput *>(self)->timingAnswered(success != 0, false);
}
