// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DirectSinkEspeak.h"

#include <espeak-ng/speak_lib.h>
#include <pulse/simple.h>

#include <cstdint>

namespace {

// Speaks text through espeak-ng and writes the samples to a PulseAudio stream from inside the
// synthesis callback. The callback is a plain function without an object, so start() publishes the
// running instance through this pointer and onSynthesized() picks it up there. speak() and stop()
// do nothing until start() has succeeded. terminate() undoes start() and can be called again
// without effect.
std::atomic<DirectSinkEspeak *> activeEngine{nullptr};

constexpr int bytesPerSample = 2;

} // namespace

DirectSinkEspeak::~DirectSinkEspeak()
{
    terminate();
}

bool DirectSinkEspeak::start(int espeakBufferMs, int sinkBufferMs)
{
    if (m_running)
        return true;
    const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, espeakBufferMs, nullptr, 0);
    if (sampleRate <= 0)
        return false;
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    // Bytes the server should hold ahead: at 22050 Hz and 20 ms, 22050 * 2 * 20 / 1000 = 882
    // bytes, or 441 samples. The fields set to uint32_t(-1) are left to the server.
    buffer.tlength = uint32_t(sampleRate * bytesPerSample * sinkBufferMs / 1000);
    // Plays from the first sample on, also after running dry between two texts.
    buffer.prebuf = uint32_t(bytesPerSample);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    m_stream = pa_simple_new(nullptr, "bench floor", PA_STREAM_PLAYBACK, nullptr, "speech",
                             &sampleFormat, nullptr, &buffer, nullptr);
    if (!m_stream || espeak_SetVoiceByName("es") != EE_OK) {
        // m_running is still false, so this frees only the stream; espeak-ng needs its own call
        // below.
        terminate();
        espeak_Terminate();
        return false;
    }
    activeEngine = this;
    espeak_SetSynthCallback([](short *samples, int count, espeak_EVENT *events) {
        return onSynthesized(samples, count, events);
    });
    m_running = true;
    return true;
}

bool DirectSinkEspeak::speak(const QByteArray &utf8)
{
    if (!m_running)
        return false;
    m_stopping = false;
    // The size counts the terminating zero that QByteArray keeps after its data.
    return espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                        espeakCHARS_UTF8, nullptr, nullptr)
           == EE_OK;
}

void DirectSinkEspeak::stop()
{
    if (!m_running)
        return;
    m_stopping = true;
    // Returns once espeak-ng's thread has left the callback: the stream is this thread's again.
    espeak_Cancel();
    pa_simple_flush(m_stream, nullptr);
}

void DirectSinkEspeak::terminate()
{
    if (m_running) {
        // The callback must be out of the stream before it is freed below.
        stop();
        espeak_Terminate();
        activeEngine = nullptr;
        m_running = false;
    }
    if (m_stream) {
        pa_simple_free(m_stream);
        m_stream = nullptr;
    }
}

int DirectSinkEspeak::onSynthesized(short *samples, int count, void *)
{
    DirectSinkEspeak *engine = activeEngine.load();
    // A nonzero return tells espeak-ng to give up the rest of the text.
    if (!engine || engine->m_stopping)
        return 1;
    if (samples && count > 0
        && pa_simple_write(engine->m_stream, samples, size_t(count) * bytesPerSample, nullptr) != 0)
        return 1;
    return 0;
}
