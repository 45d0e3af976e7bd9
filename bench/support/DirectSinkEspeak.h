// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <atomic>

struct pa_simple;

// espeak-ng speaking straight into the sound server's default sink, as plainly as it can be
// done: retrieval mode with the Spanish voice, and a callback that writes each piece of samples
// to a PulseAudio simple playback stream, opened once, as soon as it is synthesized. The floor of
// the booklet's click-to-sound. espeak-ng allows one engine per process: terminate this before
// the booklet's engine starts.
class DirectSinkEspeak
{
public:
    DirectSinkEspeak() = default;
    ~DirectSinkEspeak();

    DirectSinkEspeak(const DirectSinkEspeak &) = delete;
    DirectSinkEspeak &operator=(const DirectSinkEspeak &) = delete;

    // espeakBufferMs: audio per callback; sinkBufferMs: what the stream holds ahead of the sink.
    bool start(int espeakBufferMs, int sinkBufferMs);
    // Starts speaking the text (UTF-8) and returns; the samples go out from espeak-ng's thread.
    bool speak(const QByteArray &utf8);
    // Cancels the synthesis and drops what the stream still holds.
    void stop();
    void terminate();

private:
    static int onSynthesized(short *samples, int count, void *events);

    pa_simple *m_stream = nullptr;
    std::atomic<bool> m_stopping{false};
    bool m_running = false;
};
