// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechFault.h"

#include <QString>
#include <QtGlobal>

class SynthesisQueue;
class VoiceSettings;

// espeak-ng's C API in synchronous mode with the Spanish voice. espeak-ng synthesizes on the
// thread that calls synthesize() and hands each piece of audio to a callback, which passes it on
// to the queue; the callback gives up at once on an utterance the queue no longer wants, so that
// synthesize() returns then.
//
// espeak-ng keeps its state in globals: only one engine can run in a process at a time (a second
// one fails to start with EngineInUse), and all calls of one engine must come from one thread.
// After terminate(), or a start that failed, a new engine can start again.
class EspeakEngine
{
public:
    explicit EspeakEngine(SynthesisQueue &queue);
    ~EspeakEngine();

    EspeakEngine(const EspeakEngine &) = delete;
    EspeakEngine &operator=(const EspeakEngine &) = delete;

    // dataPath: the folder holding espeak-ng-data; empty for espeak-ng's own place.
    // Returns SpeechFault::None once the Spanish voice is loaded.
    SpeechFault start(const QString &dataPath);
    bool isRunning() const { return m_running; }
    int sampleRate() const { return m_sampleRate; }

    // Voice settings apply to the utterances synthesized after them.
    bool apply(const VoiceSettings &settings);
    // Synthesizes the text as it is to be read (the speech control gives its spoken form, see
    // SpokenForm) on the calling thread; its audio and words reach the queue tagged with
    // utterance (not 0) as they are made. Returns once the text is done, or as soon as the queue
    // no longer takes the utterance (another one began, or the queue was closed).
    bool synthesize(quint32 utterance, const QString &text);
    // Puts back the voice settings espeak-ng had before the last synthesis.
    void cancel();
    void terminate();

private:
    SynthesisQueue &m_queue;
    bool m_running = false;
    int m_sampleRate = 0;
};
