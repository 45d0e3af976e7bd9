// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakEngine.h"

#include "ClauseGuard.h"
#include "SynthesisQueue.h"
#include "VoiceDataCheck.h"
#include "VoiceSettings.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int bufferMs = 20; // audio per callback; small pieces bring the first samples out soon
constexpr unsigned int textFlags = espeakCHARS_UTF8;
constexpr char spanishVoice[] = "es";
constexpr int continueSynthesis = 0;
constexpr int abortSynthesis = 1;
constexpr std::chrono::milliseconds primingLimit{2000};
constexpr std::chrono::microseconds primingPoll{200};
constexpr int normalVolume = 100;

std::atomic<bool> engineClaimed{false};
std::atomic<SynthesisQueue *> activeQueue{nullptr};

// Every event of a callback, down to the one ending the list, carries the utterance's tag.
quint32 utteranceOf(const espeak_EVENT *events)
{
    return quint32(reinterpret_cast<quintptr>(events->user_data));
}

// Runs on the thread that called synthesize(). Anything for an utterance that is no longer
// current stops its synthesis at once.
int onSynthesized(short *samples, int count, espeak_EVENT *events)
{
    SynthesisQueue *queue = activeQueue.load();
    if (!queue || !events)
        return abortSynthesis;

    const quint32 utterance = utteranceOf(events);
    QList<SpokenWord> words;
    for (const espeak_EVENT *event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type == espeakEVENT_WORD)
            words.append({event->text_position, event->length, event->audio_position});
    }
    const int sampleCount = samples ? count : 0;
    if (!queue->append(utterance, reinterpret_cast<const qint16 *>(samples), sampleCount, words))
        return abortSynthesis;
    return continueSynthesis;
}

// The espeak-ng-data folder espeak-ng reads: the one given, or the one it finds by itself
// (ESPEAK_DATA_PATH, then its own place).
QString dataFolder(const QString &dataPath)
{
    const QByteArray path = QFile::encodeName(dataPath);
    espeak_ng_InitializePath(path.isEmpty() ? nullptr : path.constData());
    const char *folder = nullptr;
    espeak_Info(&folder);
    return folder ? QFile::decodeName(folder) : QString();
}

SpeechFault initialize(const VoiceDataCheck &data)
{
    // espeak-ng reads its data without checking it: the program checks it first.
    if (const SpeechFault fault = data.checkSharedData(); fault != SpeechFault::None)
        return fault;
    // espeak_Initialize() would end the process, or carry on as if nothing happened, when the
    // voice data is missing; the espeak_ng_ calls report it instead.
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status == ENS_VERSION_MISMATCH)
        return SpeechFault::DamagedVoiceData; // of another espeak-ng
    return status == ENS_OK ? SpeechFault::None : SpeechFault::NoVoiceData;
}

// The file of the voice that espeak_ng_SetVoiceByName(name) loads: the voice of that name, or
// else of that file name, from espeak-ng's list; under voices/, or else lang/.
QString voiceFile(const QString &folder, const char *name)
{
    const espeak_VOICE **voices = espeak_ListVoices(nullptr);
    const char *identifier = nullptr;
    for (const espeak_VOICE **voice = voices; voice && *voice; ++voice) {
        const QByteArray id((*voice)->identifier ? (*voice)->identifier : "");
        if (qstricmp((*voice)->name, name) == 0) {
            identifier = (*voice)->identifier;
            break;
        }
        if (!identifier
            && (id.compare(name, Qt::CaseInsensitive) == 0 || id.endsWith(QByteArray("/") + name)))
            identifier = (*voice)->identifier;
    }
    if (!identifier)
        return QString();
    const QDir data(folder);
    const QString inVoices
            = data.filePath(QStringLiteral("voices/") + QFile::decodeName(identifier));
    return QFile::exists(inVoices)
                   ? inVoices
                   : data.filePath(QStringLiteral("lang/") + QFile::decodeName(identifier));
}

// The Spanish voice, once its own data has been checked; espeak-ng reports success even when it
// could not load the voice's phoneme table or dictionary.
SpeechFault setSpanishVoice(const VoiceDataCheck &data, const QString &folder)
{
    const QString file = voiceFile(folder, spanishVoice);
    if (file.isEmpty())
        return SpeechFault::NoSpanishVoice;
    if (const SpeechFault fault = data.checkVoice(file); fault != SpeechFault::None)
        return fault;
    if (espeak_ng_SetVoiceByName(spanishVoice) != ENS_OK)
        return SpeechFault::NoSpanishVoice;
    const espeak_VOICE *voice = espeak_GetCurrentVoice();
    // Its languages: a priority byte, then the name.
    if (!voice || !voice->languages || qstrncmp(voice->languages + 1, spanishVoice, 2) != 0)
        return SpeechFault::NoSpanishVoice;
    return espeak_ng_GetSampleRate() > 0 ? SpeechFault::None : SpeechFault::DamagedVoiceData;
}

// espeak-ng 1.51, started again after espeak_ng_Terminate(), takes its command thread for busy
// until that thread has run a command, and espeak_ng_Cancel() or espeak_ng_Terminate() before
// then wait forever. Setting the volume it already has is a command that needs no voice.
bool prime()
{
    if (espeak_ng_SetParameter(espeakVOLUME, normalVolume, 0) != ENS_OK)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + primingLimit;
    while (espeak_IsPlaying()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(primingPoll);
    }
    return true;
}

// Only sets espeak-ng's callback pointer: safe whatever state its threads are in.
void releaseCallback()
{
    espeak_SetSynthCallback(nullptr);
    activeQueue = nullptr;
}

} // namespace

// espeak-ng 1.51 opens a sound device through pcaudiolib when it initializes its output, even in
// retrieval mode, where it never plays through it: a sound server that accepts the connection
// and never answers holds that call, and the end of the program, for half a minute. This
// definition comes before pcaudiolib's in the lookup (the program, or the plugin that carries
// the engine, is searched first), so espeak-ng opens no sound connection of its own; the audio
// goes through the program's own output. Without a device espeak-ng carries on as it does on a
// machine without sound.
extern "C" __attribute__((visibility("default"))) struct audio_object *create_audio_device_object(
        const char * /*device*/, const char * /*applicationName*/, const char * /*description*/)
{
    return nullptr;
}

EspeakEngine::EspeakEngine(SynthesisQueue &queue)
    : m_queue(queue)
{ }

EspeakEngine::~EspeakEngine()
{
    terminate();
}

SpeechFault EspeakEngine::start(const QString &dataPath)
{
    if (m_running)
        return SpeechFault::None;
    if (engineClaimed.exchange(true))
        return SpeechFault::EngineInUse;

    const QString folder = dataFolder(dataPath);
    const VoiceDataCheck data(folder);
    const SpeechFault fault = initialize(data);
    if (fault != SpeechFault::None) {
        engineClaimed = false;
        return fault;
    }
    activeQueue = &m_queue;
    espeak_SetSynthCallback(onSynthesized);
    // Retrieval mode (0) first: priming needs a command run by espeak-ng's own thread.
    const bool outputReady
            = espeak_ng_InitializeOutput(espeak_ng_OUTPUT_MODE(0), bufferMs, nullptr) == ENS_OK;
    if (!prime()) {
        // espeak_ng_Terminate() would hang as well, so espeak-ng is left as it is; but nothing
        // of this engine stays with it, and the claim goes with the engine.
        releaseCallback();
        engineClaimed = false;
        return SpeechFault::EngineFailed;
    }
    m_running = true;
    // Then synchronous: synthesize() makes the audio on the calling thread. espeak-ng's own
    // thread would take every command through a hand-over of its own, some 0.2 ms each, before
    // the first samples of a page.
    if (!outputReady
        || espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, bufferMs, nullptr) != ENS_OK) {
        terminate();
        return SpeechFault::EngineFailed;
    }
    if (const SpeechFault voiceFault = setSpanishVoice(data, folder);
        voiceFault != SpeechFault::None) {
        terminate();
        return voiceFault;
    }
    m_sampleRate = espeak_ng_GetSampleRate();
    return SpeechFault::None;
}

bool EspeakEngine::apply(const VoiceSettings &settings)
{
    if (!m_running)
        return false;
    // espeak_ng_Cancel() puts back the settings of the cancelled utterance, so they are given
    // again before every utterance.
    if (settings.rate() && espeak_ng_SetParameter(espeakRATE, *settings.rate(), 0) != ENS_OK)
        return false;
    return espeak_ng_SetParameter(espeakPITCH, settings.pitch(), 0) == ENS_OK;
}

bool EspeakEngine::synthesize(quint32 utterance, const QString &text)
{
    if (!m_running)
        return false;
    const QByteArray utf8 = ClauseGuard(text).guardedText().toUtf8();
    void *const tag = reinterpret_cast<void *>(quintptr(utterance));
    const espeak_ng_STATUS status
            = espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                   textFlags, nullptr, tag);
    if (status == ENS_OK)
        m_queue.finish(utterance); // a queue that has moved on takes nothing more
    // Stopped: the queue no longer wanted the utterance (see onSynthesized()).
    return status == ENS_OK || status == ENS_SPEECH_STOPPED;
}

void EspeakEngine::cancel()
{
    if (m_running)
        espeak_ng_Cancel();
}

void EspeakEngine::terminate()
{
    if (!m_running)
        return;
    espeak_ng_Cancel();
    espeak_ng_Terminate();
    releaseCallback();
    m_running = false;
    m_sampleRate = 0;
    engineClaimed = false;
}
