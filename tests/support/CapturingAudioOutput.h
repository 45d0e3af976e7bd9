// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <memory>

// An audio output that keeps the samples instead of playing them, for tests and measurements
// on machines without sound.
class CapturingAudioOutput : public AudioOutput
{
public:
    enum class Pace {
        Instant, // whatever is written counts as heard at once
        RealTime // heard at the sample rate through a short buffer, like a sound card
    };

    struct Behaviour
    {
        Pace pace = Pace::Instant;
        bool refusesStart = false; // like a machine without sound output
        bool neverAnswers = false; // stays Opening, like a sound server that has stopped
        qint64 failsAfterBytes = -1; // breaks down once this much has been written
    };

    // What was played, shared with whoever looks at it; it outlives the output.
    struct Capture
    {
        int sampleRate = 0;
        int starts = 0; // successful start() calls
        int opened = 0; // outputs opened
        QList<QByteArray> segments; // what was written after each successful start()
        QList<qint64> heardBytes; // how much of each segment had been heard when it stopped
    };

    explicit CapturingAudioOutput(std::shared_ptr<Capture> capture);
    CapturingAudioOutput(std::shared_ptr<Capture> capture, Behaviour behaviour);

    static AudioOutputFactory factory(std::shared_ptr<Capture> capture);
    static AudioOutputFactory factory(std::shared_ptr<Capture> capture, Behaviour behaviour);

    void open(int sampleRate, Changed changed) override;
    Reach reach() const override;
    bool start() override;
    void stop() override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 size) override;
    qint64 playedUSecs() const override;

private:
    qint64 bufferBytes() const;
    qint64 playedBytes() const;
    qint64 bytesToUSecs(qint64 bytes) const;

    const std::shared_ptr<Capture> m_capture;
    const Behaviour m_behaviour;
    Reach m_reach = Reach::Opening;
    Changed m_changed;
    bool m_playing = false;
    qint64 m_written = 0;
    // Real-time pace: what has been played, brought up to date by playedBytes(). Like a sound
    // card that runs dry, it goes on from where it stopped when more comes.
    mutable qint64 m_played = 0;
    mutable qint64 m_playedUpToNs = 0;
    QElapsedTimer m_clock;
};
