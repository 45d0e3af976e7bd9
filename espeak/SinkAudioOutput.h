// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"

#include <QtGlobal>

#include <atomic>
#include <memory>

struct pa_context;
struct pa_defer_event;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

// Plays through the sound server's default sink with PulseAudio's asynchronous API on a mainloop
// thread of its own, through one playback stream kept for as long as the output lives: start()
// flushes it for the next piece. Nothing here waits for the server: every call only takes the
// mainloop's lock, and the answers come on the mainloop thread.
//
// A server that does not answer within a second, while connecting or while playing, makes the
// output Unreachable for good; the owner makes a new output to try again. The outputs alive at
// one time share one mainloop thread, so that an output made before the last one goes costs a
// connection and no thread. (Qt 6.4's QAudioSink
// cannot come back: its PulseAudio back end keeps one connection per process and gives up for
// good once it finds no server there.)
class SinkAudioOutput : public AudioOutput
{
public:
    SinkAudioOutput() = default;
    ~SinkAudioOutput() override;

    SinkAudioOutput(const SinkAudioOutput &) = delete;
    SinkAudioOutput &operator=(const SinkAudioOutput &) = delete;

    void open(int sampleRate, Changed changed) override;
    Reach reach() const override { return m_reach; }
    bool start() override;
    void stop() override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 size) override;
    qint64 playedUSecs() const override;

private:
    class Lock;
    class LoopThread;

    // Mainloop thread, or under the lock.
    void connect();
    void openStream();
    void setReach(Reach reach);
    void askTiming(bool forPieceStart);
    void startWatch();
    void stopWatch();
    void watch();
    void timingAnswered(bool success, bool forPieceStart);

    static void connectDue(pa_mainloop_api *api, pa_defer_event *event, void *self);
    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);
    static void deadlinePassed(pa_mainloop_api *, pa_time_event *, const struct timeval *,
                               void *self);
    static void watchTicked(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self);
    static void pieceStartKnown(pa_stream *stream, int success, void *self);
    static void pingAnswered(pa_stream *stream, int success, void *self);

    std::shared_ptr<LoopThread> m_loopThread;
    pa_threaded_mainloop *m_loop = nullptr; // m_loopThread's
    pa_defer_event *m_connectEvent = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    pa_time_event *m_deadline = nullptr;
    pa_time_event *m_watch = nullptr;
    Changed m_changed;
    int m_sampleRate = 0;
    std::atomic<Reach> m_reach{Reach::Opening};

    // Under the lock.
    int m_piecesAsked = 0; // start() calls whose place in the stream is not known yet
    bool m_pieceKnown = false;
    qint64 m_pieceStart = 0; // the stream's write index where the piece begins, in bytes
    qint64 m_written = 0; // since start()
    bool m_flushed = true; // nothing written since the last flush
    qint64 m_pingSentUSecs = 0; // 0 when no timing question is open
};
