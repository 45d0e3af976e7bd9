// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakEngine.h"
#include "SynthesisQueue.h"

#include <QTemporaryDir>
#include <QTest>

#include <espeak-ng/speak_lib.h>

#include <dlfcn.h>

#include <atomic>

// espeak-ng whose command thread never reports itself idle, as it does when it hangs after a
// restart. One engine per process can meet that: espeak-ng is left half started.

namespace {

std::atomic<bool> neverIdle{false};
std::atomic<t_espeak_callback *> installedCallback{nullptr};
std::atomic<t_espeak_callback *> engineCallback{nullptr};

template<typename Function>
Function original(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// Found before libespeak-ng's own definitions, for every caller in this executable.
extern "C" int espeak_IsPlaying()
{
    static const auto isPlaying = original<int (*)()>("espeak_IsPlaying");
    return neverIdle ? 1 : isPlaying();
}

extern "C" void espeak_SetSynthCallback(t_espeak_callback *callback)
{
    static const auto setCallback
            = original<void (*)(t_espeak_callback *)>("espeak_SetSynthCallback");
    installedCallback = callback;
    if (callback)
        engineCallback = callback;
    setCallback(callback);
}

class TestEspeakPriming : public QObject
{
    Q_OBJECT

private slots:
    void failedPrimingReleasesWhatTheEngineClaimed();
};

void TestEspeakPriming::failedPrimingReleasesWhatTheEngineClaimed()
{
    constexpr quint32 utterance = 1;
    SynthesisQueue queue([] {});
    queue.beginUtterance(utterance);
    {
        EspeakEngine engine(queue);
        neverIdle = true;
        const SpeechFault fault = engine.start(QString());
        neverIdle = false;
        QCOMPARE(fault, SpeechFault::EngineFailed);
        QVERIFY(!engine.isRunning());
    }
    QVERIFY(engineCallback.load() != nullptr);
    QVERIFY(installedCallback.load() == nullptr);

    // Should espeak-ng still call what it was given, that finds no queue and hands nothing on.
    short samples[] = {100, -100, 100, -100};
    espeak_EVENT events[2] = {};
    events[0].type = espeakEVENT_WORD;
    events[0].text_position = 1;
    events[0].length = 4;
    events[1].type = espeakEVENT_LIST_TERMINATED;
    for (espeak_EVENT &event : events)
        event.user_data = reinterpret_cast<void *>(quintptr(utterance));
    QCOMPARE(engineCallback.load()(samples, 4, events), 1); // 1: abandon the synthesis
    char taken[8];
    QCOMPARE(queue.takeSamples(taken, sizeof taken), 0);
    QVERIFY(queue.take().words.isEmpty());

    // The claim went with the engine: the next one gets as far as looking for its voice data
    // (an empty folder, so that it stops there and leaves espeak-ng's threads alone).
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    SynthesisQueue otherQueue([] {});
    EspeakEngine next(otherQueue);
    QCOMPARE(next.start(empty.path()), SpeechFault::NoVoiceData);
}

QTEST_GUILESS_MAIN(TestEspeakPriming)
#include "tst_espeakpriming.moc"
