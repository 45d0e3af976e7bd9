// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

// An audio output that keeps the samples instead of playing them, for tests and measurements
// on machines without sound. Like a sound card it takes the samples from its source itself, as
// it has room, but on the thread it was made on (the test's), through queued calls: what it keeps
// is only ever touched there.
class CapturingAudioOutput : public AudioOutput
{
public:
    enum class Pace {
        Instant, // whatever is taken counts as heard at once
        RealTime // heard at the sample rate through a short buffer, like a sound card
    };

    struct Behaviour
    {
        Pace pace = Pace::Instant;
        bool refusesStart = false; // like a machine without sound output
        bool neverAnswers = false; // stays Opening, like a sound server that has stopped
        qint64 failsAfterBytes = -1; // breaks down once this much has been taken
    };

    // What was played, shared with whoever looks at it; it outlives the output.
    struct Capture
    {
        int sampleRate = 0;
        int starts = 0; // successful start() calls
        int connections = 0; // open() and reconnect() calls that tried to connect
        QList<QByteArray> segments; // what was taken after each successful start()
        QList<qint64> heardBytes; // how much of each segment had been heard when it stopped
    };

    explicit CapturingAudioOutput(std::shared_ptr<Capture> capture);
    CapturingAudioOutput(std::shared_ptr<Capture> capture, Behaviour behaviour);
    // The behaviour is read again at every connection: a test changes it to have the output
    // fail, or work again, from its next connection on.
    CapturingAudioOutput(std::shared_ptr<Capture> capture, std::shared_ptr<Behaviour> behaviour);

    static AudioOutputFactory factory(std::shared_ptr<Capture> capture);
    static AudioOutputFactory factory(std::shared_ptr<Capture> capture, Behaviour behaviour);
    static AudioOutputFactory factory(std::shared_ptr<Capture> capture,
                                      std::shared_ptr<Behaviour> behaviour);

    void open(int sampleRate, Source &source, Changed changed) override;
    Reach reach() const override;
    void reconnect() override;
    bool start() override;
    void stop() override;
    void samplesReady() override;
    qint64 takenUSecs() const override;
    qint64 playedUSecs() const override;

private:
    void connect();
    void pull();
    void setReach(Reach reach);
    qint64 bufferBytes() const;
    qint64 playedBytes() const;
    qint64 bytesToUSecs(qint64 bytes) const;

    const std::shared_ptr<Capture> m_capture;
    const std::shared_ptr<Behaviour> m_behaviourSource;
    Behaviour m_behaviour; // of the current connection
    Source *m_source = nullptr;
    Reach m_reach = Reach::Opening;
    Changed m_changed;
    bool m_playing = false;
    qint64 m_taken = 0;
    // Real-time pace: what has been played, brought up to date by playedBytes(). Like a sound
    // card that runs dry, it goes on from where it stopped when more comes.
    mutable qint64 m_played = 0;
    mutable qint64 m_playedUpToNs = 0;
    QElapsedTimer m_clock;
    QObject m_pullContext; // pulls are queued to it, on the thread the output was made on
    QTimer m_pace; // real-time pace: the next pull, as the buffer empties
    std::atomic<bool> m_pullPending{false};
};
