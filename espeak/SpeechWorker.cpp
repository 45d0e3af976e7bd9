// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechWorker.h"

#include "EspeakEngine.h"
#include "SynthesisQueue.h"

#include <QThread>

#include <utility>

SpeechWorker::SpeechWorker(SynthesisQueue &queue, const QString &dataPath)
    : m_queue(queue)
    , m_dataPath(dataPath)
    , m_thread(QThread::create([this] { run(); }))
{
    m_thread->setObjectName(QStringLiteral("espeak-ng"));
    m_thread->start();
}

SpeechWorker::~SpeechWorker()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping = true;
    }
    m_requested.wakeAll();
    m_thread->wait();
}

void SpeechWorker::speak(quint32 utterance, const QString &text, const VoiceSettings &settings)
{
    {
        const QMutexLocker locker(&m_mutex);
        m_request = Request{utterance, text, settings};
    }
    m_requested.wakeAll();
}

void SpeechWorker::run()
{
    EspeakEngine engine(m_queue);
    const SpeechFault fault = engine.start(m_dataPath);
    if (fault != SpeechFault::None) {
        m_queue.reportFault(fault);
        return;
    }
    m_queue.reportReady(engine.sampleRate());

    while (const std::optional<Request> request = nextRequest()) {
        engine.cancel();
        if (request->text.isEmpty())
            continue;
        if (!engine.apply(request->settings)
            || !engine.synthesize(request->utterance, request->text)) {
            m_queue.reportFault(SpeechFault::EngineFailed);
            return;
        }
    }
}

std::optional<SpeechWorker::Request> SpeechWorker::nextRequest()
{
    const QMutexLocker locker(&m_mutex);
    while (!m_request && !m_stopping)
        m_requested.wait(&m_mutex);
    if (m_stopping)
        return std::nullopt;
    return std::exchange(m_request, std::nullopt);
}
