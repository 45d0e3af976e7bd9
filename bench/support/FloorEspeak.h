// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

struct pa_simple;

// espeak-ng used as plainly as it can be, the floor of the booklet's speech in every benchmark:
// retrieval mode with the Spanish voice, one espeak_Synth() per text, and a callback that notes
// the first samples of a text and, when a sink buffer is given, writes each piece of samples to a
// PulseAudio simple playback stream, opened once, as soon as it is synthesized.
// espeak-ng allows one engine per process: terminate this before the booklet's engine starts.
class FloorEspeak
{
public:
    struct Timing
    {
        double callMs = 0; // how long espeak_Synth() took to return
        double firstSamplesMs = 0; // from the call to the first callback with samples
    };

    FloorEspeak() = default;
    ~FloorEspeak();

    FloorEspeak(const FloorEspeak &) = delete;
    FloorEspeak &operator=(const FloorEspeak &) = delete;

    // espeakBufferMs: audio per callback; sinkBufferMs: what the stream holds ahead of the sink,
    // or no stream at all (the samples are dropped).
    bool start(int espeakBufferMs, std::optional<int> sinkBufferMs = std::nullopt);
    // Starts speaking the text and returns; the samples go out from espeak-ng's thread.
    bool speak(const QByteArray &utf8);
    // Synthesizes the text until its first samples arrive, then cancels the rest.
    std::optional<Timing> firstSamples(const QString &text, int timeoutMs = 10000);
    bool isSpeaking() const;
    // Cancels the synthesis and drops what the stream still holds.
    void stop();
    void terminate();

private:
    static int onSynthesized(short *samples, int count, void *events);
    void noteSamples();

    pa_simple *m_stream = nullptr;
    std::atomic<bool> m_stopping{false};
    bool m_running = false;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    qint64 m_firstSamplesNs = 0;
    bool m_timing = false; // a firstSamples() call waits
};
