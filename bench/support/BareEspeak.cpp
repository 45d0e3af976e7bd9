// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BareEspeak.h"

#include "BenchClock.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <chrono>

namespace {

// The espeak-ng callback is a plain function without a this pointer, so it finds its object here.
// Atomic because the callback can run on the engine's own thread.
std::atomic<BareEspeak *> activeEngine{nullptr};

} // namespace

BareEspeak::~BareEspeak()
{
    terminate();
}

bool BareEspeak::start(int bufferMs)
{
    if (m_running)
        return true;
    // Returns the sample rate, or a negative value on failure.
    if (espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, bufferMs, nullptr, 0) <= 0)
        return false;
    activeEngine = this;
    espeak_SetSynthCallback([](short *samples, int count, espeak_EVENT *events) {
        return onSynthesized(samples, count, events);
    });
    m_running = espeak_SetVoiceByName("es") == EE_OK;
    if (!m_running)
        espeak_Terminate();
    return m_running;
}

std::optional<BareEspeak::Timing> BareEspeak::firstSamples(const QString &text, int timeoutMs)
{
    if (!m_running)
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    {
        const std::lock_guard lock(m_mutex);
        m_firstSamplesNs = 0;
        m_waiting = true;
    }
    const qint64 calledNs = BenchClock::nowNs();
    // The size counts the terminating zero: "hola" is passed as 5.
    const espeak_ERROR status = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    const qint64 returnedNs = BenchClock::nowNs();
    if (status != EE_OK)
        return std::nullopt;
    // The samples may have come before this point. The predicate is checked first, so an early
    // notification is not lost.
    std::unique_lock lock(m_mutex);
    const bool arrived = m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                            [this] { return m_firstSamplesNs != 0; });
    m_waiting = false;
    const qint64 firstNs = m_firstSamplesNs;
    // Released before cancelling, because the callback takes the same mutex and espeak_Cancel()
    // could otherwise wait on it for ever.
    lock.unlock();
    espeak_Cancel();
    if (!arrived)
        return std::nullopt;
    return Timing{BenchClock::msBetween(calledNs, returnedNs),
                  BenchClock::msBetween(calledNs, firstNs)};
}

// Does nothing when not running, so the destructor may follow an explicit call.
void BareEspeak::terminate()
{
    if (!m_running)
        return;
    espeak_Cancel();
    espeak_Terminate();
    activeEngine = nullptr;
    m_running = false;
}

// Returning 0 lets synthesis go on and 1 stops it. Calls without samples leave the measurement
// untouched.
int BareEspeak::onSynthesized(short *samples, int count, void *)
{
    BareEspeak *engine = activeEngine.load();
    if (!engine)
        return 1;
    if (samples && count > 0) {
        // Taken before the lock, so that waiting for the mutex is not counted.
        const qint64 now = BenchClock::nowNs();
        const std::lock_guard lock(engine->m_mutex);
        if (!engine->m_waiting)
            return 1; // the rest of a text already measured
        if (engine->m_firstSamplesNs == 0) {
            engine->m_firstSamplesNs = now;
            engine->m_arrived.notify_all();
        }
    }
    return 0;
}
