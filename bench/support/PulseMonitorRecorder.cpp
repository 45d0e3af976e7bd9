// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PulseMonitorRecorder.h"

#include "BenchClock.h"
#include "Samples.h"

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>

namespace {

// Records a PulseAudio source from a threaded mainloop and works out when each sample was played.
// start() brings up loop, context and stream in that order, and free() takes them down in reverse.
// While recording, readable() runs on the loop's thread, appending samples and, after a read with
// known latency, one estimate of when sample 0 was played. The query methods turn those estimates
// into times through a median of the ones near the sample asked for. m_mutex guards samples,
// estimates and leads; the loop's own lock guards the PulseAudio objects.
constexpr qint64 bytesPerSample = 2;
// The reads within this much of a sample place it: several hundred of them, little drift.
constexpr qint64 placementWindowMs = 2000;

qint64 medianOf(QList<qint64> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values: of four, the third.
    return values.at(values.size() / 2);
}

} // namespace

PulseMonitorRecorder::~PulseMonitorRecorder()
{
    stop();
}

bool PulseMonitorRecorder::start(const QByteArray &source, int sampleRate, int fragmentMs)
{
    // Set before the loop's thread exists, because readable() divides by it on that thread.
    m_sampleRate = sampleRate;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) != 0) {
        free();
        return false;
    }
    // The loop's thread is already running, so PulseAudio objects may be touched only with its
    // lock held.
    pa_threaded_mainloop_lock(m_loop);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "bench recorder");
    pa_context_set_state_callback(m_context, &PulseMonitorRecorder::contextStateChanged, this);
    // Without autospawn the connection fails when no server is running, instead of launching one.
    bool ready = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0
                 && waitUntilReady();
    if (ready) {
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
        m_stream = pa_stream_new(m_context, "monitor", &sampleFormat, nullptr);
        pa_stream_set_state_callback(m_stream, &PulseMonitorRecorder::streamStateChanged, this);
        pa_stream_set_read_callback(m_stream, &PulseMonitorRecorder::readable, this);
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        // Bytes for fragmentMs of mono audio: 48000 Hz and 20 ms give 48000 * 2 * 20 / 1000 =
        // 1920. The qint64 factor keeps the product from overflowing an int.
        buffer.fragsize = uint32_t(sampleRate * bytesPerSample * fragmentMs / 1000);
        buffer.tlength = buffer.prebuf = buffer.minreq = uint32_t(-1);
        // Automatic updates keep the timing data fresh and interpolation fills in between them,
        // which the latency query in readable() relies on. ADJUST_LATENCY lets the server fit the
        // source's latency to fragsize.
        const auto flags
                = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                                    | PA_STREAM_ADJUST_LATENCY);
        ready = pa_stream_connect_record(m_stream, source.constData(), &buffer, flags) == 0
                && waitUntilReady();
    }
    pa_threaded_mainloop_unlock(m_loop);
    // free() takes the loop's lock itself and joins the thread, so it comes after the unlock.
    if (!ready)
        free();
    return ready;
}

void PulseMonitorRecorder::stop()
{
    free();
}

qint64 PulseMonitorRecorder::sampleCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_samples.size() / bytesPerSample;
}

qint64 PulseMonitorRecorder::firstSampleNsNear(qint64 sample) const
{
    const std::lock_guard lock(m_mutex);
    return firstSampleNsNearLocked(sample);
}

qint64 PulseMonitorRecorder::firstSampleNsNearLocked(qint64 sample) const
{
    // In samples to each side: 96000 at 48000 Hz.
    const qint64 window = qint64(m_sampleRate) * placementWindowMs / 1000;
    const auto byRead = [](const Estimate &estimate, qint64 read) {
        return estimate.samplesRead < read;
    };
    // Binary search works because samplesRead never decreases from one estimate to the next. The
    // range takes in sample - window and leaves out sample + window.
    auto from = std::lower_bound(m_estimates.cbegin(), m_estimates.cend(), sample - window, byRead);
    auto to = std::lower_bound(from, m_estimates.cend(), sample + window, byRead);
    if (from == to) { // beyond the reads: the nearest ones
        // Takes the last read before the window, or the first read of all if none precedes it.
        // With no estimates the range stays empty and the median is 0.
        from = std::max(m_estimates.cbegin(), to - 1);
        to = std::min(m_estimates.cend(), from + 1);
    }
    QList<qint64> near;
    for (auto estimate = from; estimate != to; ++estimate)
        near.append(estimate->firstSampleNs);
    return medianOf(near);
}

std::pair<double, double> PulseMonitorRecorder::firstSampleQuartilesMs() const
{
    Samples offsets;
    // Held for the whole loop, hence the Locked variant inside: std::mutex can't be locked twice
    // by one thread.
    const std::lock_guard lock(m_mutex);
    for (const Estimate &estimate : m_estimates)
        offsets.add(BenchClock::msBetween(firstSampleNsNearLocked(estimate.samplesRead),
                                          estimate.firstSampleNs));
    return {offsets.percentile(25), offsets.percentile(75)};
}

double PulseMonitorRecorder::driftMs() const
{
    const std::lock_guard lock(m_mutex);
    if (m_estimates.isEmpty())
        return 0;
    return BenchClock::msBetween(firstSampleNsNearLocked(0),
                                 firstSampleNsNearLocked(m_estimates.constLast().samplesRead));
}

double PulseMonitorRecorder::medianLeadMs() const
{
    Samples leads;
    const std::lock_guard lock(m_mutex);
    for (const double lead : m_leadsMs)
        leads.add(lead);
    return leads.median();
}

qint64 PulseMonitorRecorder::sampleAt(qint64 atNs) const
{
    const std::lock_guard lock(m_mutex);
    // First placed by the start of the recording, then by the reads near that place.
    const qint64 roughly = (atNs - firstSampleNsNearLocked(0)) * m_sampleRate / 1000000000;
    // 1.5 s after the first sample at 48000 Hz gives sample 72000; a time before the recording
    // gives a negative index. The product stays within 64 bits for offsets of up to about 53 hours
    // at that rate.
    return (atNs - firstSampleNsNearLocked(roughly)) * m_sampleRate / 1000000000;
}

double PulseMonitorRecorder::timeOfSampleMs(qint64 sample, qint64 originNs) const
{
    // firstSampleNsNear() locks the mutex itself, so it must not be held here. Sample 72000 at
    // 48000 Hz adds 1500 ms to the first sample's offset from originNs.
    return BenchClock::msBetween(originNs, firstSampleNsNear(sample))
           + double(sample) * 1000.0 / m_sampleRate;
}

// Call with the loop locked. start() uses it twice: while m_stream is null it waits for the
// context alone, afterwards for the stream too.
bool PulseMonitorRecorder::waitUntilReady()
{
    for (;;) {
        const pa_context_state_t context = pa_context_get_state(m_context);
        if (!PA_CONTEXT_IS_GOOD(context))
            return false;
        if (context == PA_CONTEXT_READY) {
            if (!m_stream)
                return true;
            const pa_stream_state_t stream = pa_stream_get_state(m_stream);
            if (!PA_STREAM_IS_GOOD(stream))
                return false;
            if (stream == PA_STREAM_READY)
                return true;
        }
        // Releases the loop's lock while asleep and holds it again on return. The states are read
        // under that lock before each wait, so a change can't slip in unnoticed between check and
        // sleep.
        pa_threaded_mainloop_wait(m_loop);
    }
}

void PulseMonitorRecorder::free()
{
    // Makes a repeated call harmless, such as the destructor's after stop().
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        // Callbacks go first, so that disconnecting doesn't call back into this object.
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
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
    pa_threaded_mainloop_unlock(m_loop);
    // Stopping joins the loop's thread, which needs the lock to finish, so the lock must be
    // released first.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

void PulseMonitorRecorder::contextStateChanged(pa_context *, void *self)
{
    pa_threaded_mainloop_signal(static_cast<PulseMonitorRecorder *>(self)->m_loop, 0);
}

void PulseMonitorRecorder::streamStateChanged(pa_stream *, void *self)
{
    pa_threaded_mainloop_signal(static_cast<PulseMonitorRecorder *>(self)->m_loop, 0);
}

// On the mainloop thread, with the loop locked.
void PulseMonitorRecorder::readable(pa_stream *stream, size_t, void *self)
{
    auto *recorder = static_cast<PulseMonitorRecorder *>(self);
    const void *data = nullptr;
    size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0) {
        // An empty buffer has nothing to drop; this return also skips the estimate.
        if (pa_stream_peek(stream, &data, &bytes) != 0 || bytes == 0)
            return;
        const std::lock_guard lock(recorder->m_mutex);
        if (data)
            recorder->m_samples.append(static_cast<const char *>(data), qsizetype(bytes));
        else // a hole in the recording: kept as silence, so that the samples stay in time
            recorder->m_samples.append(qsizetype(bytes), '\0');
        // Needed after a hole as well: without it the next peek would return the same fragment.
        pa_stream_drop(stream);
    }
    // The source is at what has been read plus the latency: the next sample to be read is
    // played at now minus the latency, after now when the latency is negative (handed out
    // before it is played).
    pa_usec_t latency = 0;
    int negative = 0;
    const qint64 now = BenchClock::nowNs();
    // Fails while no timing data has arrived yet. The samples are kept, only this read yields no
    // estimate.
    if (pa_stream_get_latency(stream, &latency, &negative) != 0)
        return;
    // PulseAudio gives the size in microseconds and the sign apart. A negative 5000 becomes
    // -5000000 ns, so the next sample plays 5 ms from now and the lead below is +5 ms.
    const qint64 signedLatencyNs = (negative ? -1 : 1) * qint64(latency) * 1000;
    const std::lock_guard lock(recorder->m_mutex);
    const qint64 read = recorder->m_samples.size() / bytesPerSample;
    const qint64 nextPlayedNs = now - signedLatencyNs;
    // Steps back from the next sample to the first by the length of what was read: 96000 samples
    // at 48000 Hz are 2 s.
    recorder->m_estimates.append(
            {read, nextPlayedNs - read * 1000000000 / recorder->m_sampleRate});
    recorder->m_leadsMs.append(double(-signedLatencyNs) / 1e6);
}
