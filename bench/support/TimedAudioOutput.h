// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

// An audio output that passes everything on to another one and notes when it happens: each
// start, and each write with the bytes it took. The notes outlive the output, which the speech
// control owns.
class TimedAudioOutput : public AudioOutput
{
public:
    struct Write
    {
        qint64 atNs = 0;
        qint64 bytesBefore = 0; // written since start() before this write
        qint64 bytes = 0;
    };

    struct Segment
    {
        qint64 startedNs = 0; // start() was called
        qint64 startReturnedNs = 0;
        int sampleRate = 0;
        QList<Write> writes;
        QByteArray samples; // everything written since start()
    };

    struct Log
    {
        QList<Segment> segments;
        // Called on the first write of a segment that takes any samples.
        std::function<void(qint64 atNs)> firstSamples;
        bool keepSamples = false;
    };

    TimedAudioOutput(std::unique_ptr<AudioOutput> inner, std::shared_ptr<Log> log);

    // Wraps what innerFactory makes.
    static AudioOutputFactory factory(AudioOutputFactory innerFactory, std::shared_ptr<Log> log);

    void open(int sampleRate, Changed changed) override;
    Reach reach() const override;
    bool start() override;
    void stop() override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 size) override;
    qint64 playedUSecs() const override;

private:
    const std::unique_ptr<AudioOutput> m_inner;
    const std::shared_ptr<Log> m_log;
    bool m_started = false;
    int m_sampleRate = 0;
};
