// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"

#include <atomic>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// Plays through the sound server's default sink with PulseAudio's asynchronous API on a mainloop
// thread of its own; one playback stream per start().
//
// The connection to the server is made again at the next start() once it has broken, so the
// voice comes back when the sound server is restarted. (Qt 6.4's QAudioSink cannot do that: its
// PulseAudio back end keeps one connection per process, tries it again three seconds after it
// broke, and gives up for good once it finds no server there.)
class SinkAudioOutput : public AudioOutput
{
public:
    SinkAudioOutput();
    ~SinkAudioOutput() override;

    SinkAudioOutput(const SinkAudioOutput &) = delete;
    SinkAudioOutput &operator=(const SinkAudioOutput &) = delete;

    bool start(int sampleRate) override;
    void stop() override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 size) override;
    qint64 playedUSecs() const override;
    bool hasFailed() const override;

private:
    class Lock;

    bool connectContext();
    void dropContext();
    bool openStream(int sampleRate);
    void dropStream();
    // Waits on the mainloop (locked) until ready() is true or the wait limit passes.
    template<typename Ready>
    bool waitUntil(Ready ready);

    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    std::atomic<bool> m_contextBroken{false};
    std::atomic<bool> m_streamBroken{false};
    qint64 m_written = 0; // since start()
};
