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
// playback into the synthesis queue, from which the audio output takes the samples on its own
// thread. The Qt thread only follows: it marks the words as the output's played position passes
// them, and ends the text once it has been heard. It wakes when a word is due, when synthesis
// brings words or ends and when the output has news, never at a fixed rate, and never waits for
// the sound server. A new speak() interrupts the text under way. Speed and tone apply from the
// next text spoken.
//
// One audio output serves the control's whole life. A fault of it (none answers, or it stops
// answering) leaves the voice unavailable until it works again: every second, and on retry() and
// speak(), the output connects again in the background. Engine faults are for good.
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
    void outputChanged();
    void outputReady();
    void cancelUtterance();
    bool startPlayback();
    void follow();
    void scheduleFollow(qint64 playedUSecs, qint64 takenUSecs);
    bool followWords(qint64 playedUSecs);
    bool hasStalled(qint64 playedUSecs, qint64 takenUSecs);
    void endUtterance();
    void fail(SpeechFault fault);
    void setState(State state);

    Options m_options;
    std::shared_ptr<SynthesisQueue> m_queue;
    std::unique_ptr<SpeechWorker> m_worker;
    std::unique_ptr<AudioOutput> m_output; // made once the engine has started
    QTimer m_followTimer;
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
