// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakEventTap.h"

#include <QHash>
#include <QMutex>

#include <espeak-ng/speak_lib.h>

#include <dlfcn.h>

#include <atomic>

namespace {

// Stands between espeak-ng and the booklet's callback and keeps a copy of the word events, grouped
// by utterance. The replaced espeak_SetSynthCallback() stores the booklet's callback here and
// registers tappedCallback() in its place. Events arrive on the synthesis side while the queries
// may run on another thread, so wordsMutex guards both the words and the latest tag.
std::atomic<t_espeak_callback *> bookletCallback{nullptr};
std::atomic<bool> installed{false};
QMutex wordsMutex;
QHash<quint32, QList<SpokenWord>> wordsByUtterance;
quint32 latest = 0;

int tappedCallback(short *samples, int count, espeak_EVENT *events)
{
    if (events) {
        const QMutexLocker locker(&wordsMutex);
        for (const espeak_EVENT *event = events; event->type != espeakEVENT_LIST_TERMINATED;
             ++event) {
            // The tag is the pointer's own value, not something it points to.
            const quint32 utterance = quint32(reinterpret_cast<quintptr>(event->user_data));
            latest = utterance;
            if (event->type == espeakEVENT_WORD)
                wordsByUtterance[utterance].append(
                        {event->text_position, event->length, event->audio_position});
        }
    }
    // The lock is already released, so the booklet's callback never runs while holding wordsMutex.
    // Without a callback, 1 ends the synthesis.
    t_espeak_callback *callback = bookletCallback.load();
    return callback ? callback(samples, count, events) : 1;
}

} // namespace

// Found before libespeak-ng's own definition, for every caller in this executable.
extern "C" void espeak_SetSynthCallback(t_espeak_callback *callback)
{
    using SetCallback = void (*)(t_espeak_callback *);
    // RTLD_NEXT skips this definition; a plain lookup could find it again and recurse.
    static const auto original
            = reinterpret_cast<SetCallback>(dlsym(RTLD_NEXT, "espeak_SetSynthCallback"));
    bookletCallback = callback;
    installed = callback != nullptr;
    original(callback ? tappedCallback : nullptr);
}

namespace EspeakEventTap {

QList<SpokenWord> wordsOf(quint32 utterance)
{
    const QMutexLocker locker(&wordsMutex);
    return wordsByUtterance.value(utterance);
}

quint32 latestUtterance()
{
    const QMutexLocker locker(&wordsMutex);
    return latest;
}

bool isInstalled()
{
    return installed;
}

} // namespace EspeakEventTap
