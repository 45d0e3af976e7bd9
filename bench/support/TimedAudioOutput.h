// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <mutex>

// An audio output that passes everything on to another one and notes when it happens: each
// start, and each piece of samples the inner output takes from the source, with its size (on
// the inner output's thread). The notes outlive the output, which the speech control owns.
class TimedAudioOutput : public AudioOutput, private AudioOutput::Source
{
public:
    struct Take
    {
        qint64 atNs = 0;
        qint64 bytesBefore = 0; // taken since start() before this piece
        qint64 bytes = 0;
    };

    struct Segment
    {
        qint64 startedNs = 0; // start() was called
        qint64 startReturnedNs = 0;
        int sampleRate = 0;
        QList<Take> takes;
        QByteArray samples; // everything taken since start()
    };

    class Log
    {
    public:
        // Called on the inner output's thread, on the first piece of a segment that holds any
        // samples.
        std::function<void(qint64 atNs)> firstSamples;
        bool keepSamples = false;

        // A copy of the segments so far, safe while the output plays.
        QList<Segment> segments() const;

    private:
        friend class TimedAudioOutput;
        mutable std::mutex m_mutex;
        QList<Segment> m_segments;
    };

    TimedAudioOutput(std::unique_ptr<AudioOutput> inner, std::shared_ptr<Log> log);

    // Wraps what innerFactory makes.
    static AudioOutputFactory factory(AudioOutputFactory innerFactory, std::shared_ptr<Log> log);

    void open(int sampleRate, AudioOutput::Source &source, Changed changed) override;
    Reach reach() const override;
    void reconnect() override;
    bool start() override;
    void stop() override;
    void samplesReady() override;
    qint64 takenUSecs() const override;
    qint64 playedUSecs() const override;

private:
    qint64 takeSamples(char *data, qint64 maxBytes) override;

    const std::unique_ptr<AudioOutput> m_inner;
    const std::shared_ptr<Log> m_log;
    AudioOutput::Source *m_source = nullptr;
    bool m_started = false; // under the log's lock
    int m_sampleRate = 0;
};
