// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"

#include <QtGlobal>

#include <atomic>

struct pa_context;
struct pa_defer_event;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

// Plays through the sound server's default sink with PulseAudio's asynchronous API on a mainloop
// thread of its own, through one playback stream kept for as long as the connection lasts:
// start() flushes it for the next piece. The stream's write callback, on the mainloop thread,
// takes the samples from the source as the server asks for them, and so does a wake-up by
// samplesReady() when the source has more after running dry. Nothing here waits for the server:
// a call from another thread only takes the mainloop's lock, which the mainloop thread never
// holds while waiting, and the answers come on the mainloop thread.
//
// A server that does not answer within answerLimit while connecting, or that leaves a timing
// question unanswered that long while playing (one is asked every pingInterval), makes the output
// Unreachable: so a server that falls silent is noticed within pingInterval + answerLimit, well
// within a second. reconnect() then drops the connection and makes a new one in place, on the
// same mainloop thread. (Qt 6.4's QAudioSink cannot come back: its PulseAudio back end keeps one
// connection per process and gives up for good once it finds no server there.)
class SinkAudioOutput : public AudioOutput
{
public:
    SinkAudioOutput() = default;
    // Disconnecting only closes the socket, and the mainloop thread only ever waits in poll():
    // nothing here waits for the server.
    ~SinkAudioOutput() override;

    SinkAudioOutput(const SinkAudioOutput &) = delete;
    SinkAudioOutput &operator=(const SinkAudioOutput &) = delete;

    void open(int sampleRate, Source &source, Changed changed) override;
    Reach reach() const override { return m_reach; }
    void reconnect() override;
    bool start() override;
    void stop() override;
    void samplesReady() override;
    qint64 takenUSecs() const override;
    qint64 playedUSecs() const override;

private:
    class Lock;

    // Mainloop thread, or under the lock.
    void connect();
    void disconnect();
    void openStream();
    void setReach(Reach reach);
    void fill(size_t writable);
    void askTiming(bool forPieceStart);
    void pingLater();
    void timingAnswered(bool success, bool forPieceStart);
    qint64 bytesToUSecs(qint64 bytes) const;

    static void connectDue(pa_mainloop_api *api, pa_defer_event *event, void *self);
    static void fillDue(pa_mainloop_api *api, pa_defer_event *event, void *self);
    static void contextStateChanged(pa_context *context, void *self);
    static void streamStateChanged(pa_stream *stream, void *self);
    static void writable(pa_stream *stream, size_t bytes, void *self);
    static void deadlinePassed(pa_mainloop_api *, pa_time_event *, const struct timeval *,
                               void *self);
    static void pingDue(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self);
    static void pieceStartKnown(pa_stream *stream, int success, void *self);
    static void pingAnswered(pa_stream *stream, int success, void *self);

    pa_threaded_mainloop *m_loop = nullptr;
    pa_defer_event *m_connectEvent = nullptr;
    pa_defer_event *m_fillEvent = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    pa_time_event *m_deadline = nullptr; // for the connection, or for a timing question
    pa_time_event *m_ping = nullptr;
    Source *m_source = nullptr;
    Changed m_changed;
    int m_sampleRate = 0;
    std::atomic<Reach> m_reach{Reach::Opening};

    // Under the lock.
    bool m_playing = false; // between start() and stop(): the source is taken from
    int m_piecesAsked = 0; // start() calls whose place in the stream is not known yet
    bool m_pieceKnown = false;
    qint64 m_pieceStart = 0; // the stream's write index where the piece begins, in bytes
    qint64 m_taken = 0; // since start(), in bytes
    bool m_flushed = true; // nothing written since the last flush
    int m_questionsOpen = 0; // timing questions not answered yet
};
