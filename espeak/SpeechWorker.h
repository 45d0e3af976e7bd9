// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "VoiceSettings.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <QtGlobal>

#include <memory>
#include <optional>

class QThread;
class SynthesisQueue;

// Runs the espeak-ng engine on a thread of its own, so that neither starting it nor cancelling a
// long utterance ever holds up the Qt thread. It starts the engine at once and reports the result
// to the queue; after that it carries out the latest request: cancel what is being synthesized,
// then synthesize the new text. Requests never wait; one that is overtaken is dropped.
class SpeechWorker
{
public:
    SpeechWorker(SynthesisQueue &queue, const QString &dataPath);
    // Cancels the synthesis, shuts espeak-ng down and waits for the thread. Close the queue
    // first, so that espeak-ng's callback gives up at once.
    ~SpeechWorker();

    SpeechWorker(const SpeechWorker &) = delete;
    SpeechWorker &operator=(const SpeechWorker &) = delete;

    // An empty text only cancels.
    void speak(quint32 utterance, const QString &text, const VoiceSettings &settings);

private:
    struct Request
    {
        quint32 utterance = 0;
        QString text;
        VoiceSettings settings;
    };

    void run();
    std::optional<Request> nextRequest(); // waits; empty when the worker is to stop

    SynthesisQueue &m_queue;
    const QString m_dataPath;
    QMutex m_mutex;
    QWaitCondition m_requested;
    std::optional<Request> m_request;
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread;
};
