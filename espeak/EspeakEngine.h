// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechFault.h"

#include <QString>
#include <QtGlobal>

class SynthesisQueue;
class VoiceSettings;

// espeak-ng's C API in retrieval mode with the Spanish voice. espeak-ng synthesizes on a thread
// of its own and hands each piece of audio to a callback, which passes it on to the queue; the
// callback gives up at once on an utterance the queue no longer wants, so that cancel() returns
// at once as well.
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
    // Queues the text as it is to be read (the speech control gives its spoken form, see
    // SpokenForm); its audio and words reach the queue tagged with utterance (not 0).
    bool synthesize(quint32 utterance, const QString &text);
    // Stops the synthesis under way and drops what is queued.
    void cancel();
    void terminate();

private:
    SynthesisQueue &m_queue;
    bool m_running = false;
    int m_sampleRate = 0;
};
