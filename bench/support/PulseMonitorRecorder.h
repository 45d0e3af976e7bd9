// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

#include <mutex>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// Records a sink's monitor (e.g. "bench.monitor") as 16-bit mono through PulseAudio's own client
// library, and places each sample at the moment the sink plays it. A monitor hands its samples
// out as the sink mixes them, a little before it plays them; the stream's timing says by how
// much (pa_stream_get_latency() is negative then), so that after every read the recording's
// first sample can be placed on BenchClock. The estimates of all reads are kept, and a sample is
// placed by the median of those of the reads within a few seconds of it: over a minute the
// recording drifts from BenchClock by some 15 ms, more than the latencies measured with it.
class PulseMonitorRecorder
{
public:
    PulseMonitorRecorder() = default;
    ~PulseMonitorRecorder();

    PulseMonitorRecorder(const PulseMonitorRecorder &) = delete;
    PulseMonitorRecorder &operator=(const PulseMonitorRecorder &) = delete;

    // fragmentMs: the piece size asked of the server.
    bool start(const QByteArray &source, int sampleRate, int fragmentMs);
    void stop();

    int sampleRate() const { return m_sampleRate; }
    // Safe to call while recording.
    qint64 sampleCount() const;
    // The recording; call after stop().
    const QByteArray &samples() const { return m_samples; }

    // When the sink played the recording's first sample, on BenchClock, as the reads near the
    // given sample have it (median).
    qint64 firstSampleNsNear(qint64 sample) const;
    // How far the reads' estimates of that moment lie apart: their quartiles, in ms from the
    // median of the reads near each.
    std::pair<double, double> firstSampleQuartilesMs() const;
    // How much later the recording's first sample is placed by the last reads than by the first.
    double driftMs() const;
    // How long before being played the monitor handed the samples out, in ms (median).
    double medianLeadMs() const;

    qint64 sampleAt(qint64 atNs) const;
    double timeOfSampleMs(qint64 sample, qint64 originNs) const;

private:
    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);
    static void readable(pa_stream *stream, size_t bytes, void *self);
    bool waitUntilReady();
    void free();

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    int m_sampleRate = 0;

    mutable std::mutex m_mutex;
    QByteArray m_samples;
    struct Estimate
    {
        qint64 samplesRead = 0;
        qint64 firstSampleNs = 0;
    };
    qint64 firstSampleNsNearLocked(qint64 sample) const;

    QList<Estimate> m_estimates; // in the order of the reads
    QList<double> m_leadsMs;
};
