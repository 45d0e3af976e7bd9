// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechWorker.h"

#include "EspeakEngine.h"
#include "SynthesisQueue.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// The program ends within half a second whatever espeak-ng does.
constexpr std::chrono::milliseconds endLimit{300};

} // namespace

// Keeps the state that the worker's owner and its detached thread both use. speak() puts a request
// into a single slot and the thread takes it out in nextRequest(), while the destructor sets
// stopping and waits for finished. One mutex guards those three fields, and one condition variable
// carries the news both ways, so each side tests its own condition after waking.
struct SpeechWorker::Shared
{
    struct Request
    {
        quint32 utterance = 0;
        QString text;
        VoiceSettings settings;
    };

    Shared(std::shared_ptr<SynthesisQueue> queue, QString dataPath)
        : queue(std::move(queue))
        , dataPath(std::move(dataPath))
    { }

    void run();
    std::optional<Request> nextRequest(); // waits; empty when the worker is to stop

    const std::shared_ptr<SynthesisQueue> queue;
    const QString dataPath;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Request> request;
    bool stopping = false;
    bool finished = false;
};

void SpeechWorker::Shared::run()
{
    {
        // The engine lives in this inner block so that its destructor has run before finished is
        // set: whoever sees finished knows that the engine is gone.
        EspeakEngine engine(*queue);
        const SpeechFault fault = engine.start(dataPath);
        if (fault != SpeechFault::None) {
            queue->reportFault(fault);
        } else {
            queue->reportReady(engine.sampleRate());
            while (const std::optional<Request> next = nextRequest()) {
                engine.cancel();
                if (next->text.isEmpty())
                    continue;
                if (!engine.apply(next->settings)
                    || !engine.synthesize(next->utterance, next->text)) {
                    queue->reportFault(SpeechFault::EngineFailed);
                    break;
                }
            }
        }
    }
    const std::lock_guard locker(mutex);
    finished = true;
    changed.notify_all();
}

std::optional<SpeechWorker::Shared::Request> SpeechWorker::Shared::nextRequest()
{
    std::unique_lock locker(mutex);
    changed.wait(locker, [this] { return request || stopping; });
    // Tested before the request, so one still in the slot when the worker stops is dropped.
    if (stopping)
        return std::nullopt;
    // Moving out of an optional would leave it engaged; the exchange empties the slot, so the next
    // wait blocks again.
    return std::exchange(request, std::nullopt);
}

SpeechWorker::SpeechWorker(std::shared_ptr<SynthesisQueue> queue, const QString &dataPath)
    : m_shared(std::make_shared<Shared>(std::move(queue), dataPath))
{
    std::thread thread([shared = m_shared] { shared->run(); });
    pthread_setname_np(thread.native_handle(), "espeak-ng");
    // Joined only through finished (see the destructor): a thread stuck in a library must not
    // hold up the end of the program.
    thread.detach();
}

SpeechWorker::~SpeechWorker()
{
    std::unique_lock locker(m_shared->mutex);
    m_shared->stopping = true;
    m_shared->changed.notify_all();
    // The wait releases the mutex, which the thread needs in order to see stopping and to set
    // finished.
    m_shared->changed.wait_for(locker, endLimit, [this] { return m_shared->finished; });
}

void SpeechWorker::speak(quint32 utterance, const QString &text, const VoiceSettings &settings)
{
    const std::lock_guard locker(m_shared->mutex);
    m_shared->request = Shared::Request{utterance, text, settings};
    m_shared->changed.notify_all();
}
