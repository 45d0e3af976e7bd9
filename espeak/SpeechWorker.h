// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "VoiceSettings.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class SynthesisQueue;

// Runs the espeak-ng engine on a thread of its own, so that neither starting it nor cancelling a
// long utterance ever holds up the Qt thread. It starts the engine at once and reports the result
// to the queue; after that it carries out the latest request: synthesize its text, into the
// queue, until the text is done or the queue no longer wants it (beginning another utterance
// there is what cancels one). Requests never wait; one that is overtaken is dropped.
class SpeechWorker
{
public:
    SpeechWorker(std::shared_ptr<SynthesisQueue> queue, const QString &dataPath);
    // Cancels the synthesis, shuts espeak-ng down and waits a short while for the thread. Close
    // the queue first, so that espeak-ng's callback gives up at once. A thread that has not
    // finished by then is left to end on its own: it keeps what it uses alive.
    ~SpeechWorker();

    SpeechWorker(const SpeechWorker &) = delete;
    SpeechWorker &operator=(const SpeechWorker &) = delete;

    // An empty text only cancels.
    void speak(quint32 utterance, const QString &text, const VoiceSettings &settings);

private:
    struct Shared;

    std::shared_ptr<Shared> m_shared;
};
