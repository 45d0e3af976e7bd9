// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AudioOutput.h"
#include "SpeechControl.h"
#include "SpeechFault.h"
#include "SynthesisQueue.h"
#include "UtterancePlayback.h"
#include "VoiceSettings.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class SpeechWorker;

// The booklet's voice: espeak-ng's Spanish voice, synthesized on a worker thread a little ahead of
// playback and played through an audio output fed from the Qt thread. The Qt thread wakes when a
// word is due, when the output's buffer runs low and when synthesis brings more, never at a fixed
// rate, and never waits for the sound server. A new speak() interrupts the text under way. Speed
// and tone apply from the next text spoken.
//
// A fault of the sound output (none answers, or it stops answering) leaves the voice unavailable
// until the output works again: every second, and on retry() and speak(), a new output is tried
// in the background. Engine faults are for good.
class EspeakSpeech : public SpeechControl
{
    Q_OBJECT

public:
    struct Options
    {
        QString dataPath; // the folder holding espeak-ng-data; empty for espeak-ng's own
        AudioOutputFactory audioOutput; // empty for the system's sound output
    };

    explicit EspeakSpeech(Options options = {}, QObject *parent = nullptr);
    // Silences the speech and shuts espeak-ng down.
    ~EspeakSpeech() override;

    void speak(const QString &text) override;
    void setSpeed(qint32 wordsPerMinute) override;
    void setTone(qint32 tone) override;
    void stop() override;
    void retry() override;

    State state() const override { return m_state; }
    QString unavailableReason() const override { return speechFaultReason(m_fault); }
    SpeechFault fault() const { return m_fault; }

private:
    void takeSynthesis();
    void engineStarted(int sampleRate);
    void openOutput();
    void outputChanged(quint32 output);
    void outputReady();
    void cancelUtterance();
    void startPlayback();
    void feed();
    void scheduleFeed(qint64 playedUSecs);
    bool followWords(qint64 playedUSecs);
    bool hasStalled(qint64 playedUSecs);
    void endUtterance();
    void fail(SpeechFault fault);
    void setState(State state);

    Options m_options;
    std::shared_ptr<SynthesisQueue> m_queue;
    std::unique_ptr<SpeechWorker> m_worker;
    std::unique_ptr<AudioOutput> m_output;
    quint32 m_outputSerial = 0; // tells the current output's news from an old one's
    QTimer m_feedTimer;
    QTimer m_retryTimer;
    VoiceSettings m_settings;
    State m_state = State::Starting;
    SpeechFault m_fault = SpeechFault::None;
    int m_sampleRate = 0;
    std::optional<QString> m_waitingText; // asked for while starting
    quint32 m_utterance = 0;
    UtterancePlayback m_playback;
    qint64 m_lastPlayedUSecs = 0;
    QElapsedTimer m_sinceProgress;
};
