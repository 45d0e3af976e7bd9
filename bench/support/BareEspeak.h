// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>

// espeak-ng used as directly as it can be: retrieval mode, the Spanish voice, one espeak_Synth
// call per text and a callback that notes the first audio. The floor of the booklet's speech.
// espeak-ng allows one engine per process: terminate this before the booklet's engine starts.
class BareEspeak
{
public:
    struct Timing
    {
        double callMs = 0; // how long espeak_Synth took to return
        double firstSamplesMs = 0; // from the call to the first callback with samples
    };

    BareEspeak() = default;
    ~BareEspeak();

    BareEspeak(const BareEspeak &) = delete;
    BareEspeak &operator=(const BareEspeak &) = delete;

    bool start(int bufferMs);
    // Synthesizes the text until its first samples arrive, then cancels the rest.
    std::optional<Timing> firstSamples(const QString &text, int timeoutMs = 10000);
    void terminate();

private:
    static int onSynthesized(short *samples, int count, void *events);

    bool m_running = false;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    qint64 m_firstSamplesNs = 0;
    bool m_waiting = false;
};
