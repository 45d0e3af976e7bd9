// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakSpeech.h"

#include "SinkAudioOutput.h"
#include "SpeechWorker.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace {

constexpr int feedIntervalMs = 10;
// An output that plays nothing of what it holds for this long has stopped; the utterance ends.
constexpr qint64 stallLimitMs = 1500;

std::unique_ptr<AudioOutput> makeAudioOutput(const AudioOutputFactory &factory)
{
    if (factory)
        return factory();
    return std::make_unique<SinkAudioOutput>();
}

// Faults of the sound output, which may work again later; the others are for good.
bool isOutputFault(SpeechFault fault)
{
    return fault == SpeechFault::NoAudioOutput || fault == SpeechFault::AudioFailed;
}

} // namespace

EspeakSpeech::EspeakSpeech(Options options, QObject *parent)
    : SpeechControl(parent)
    , m_options(std::move(options))
    , m_queue([this] {
        QMetaObject::invokeMethod(this, &EspeakSpeech::takeSynthesis, Qt::QueuedConnection);
    })
{
    m_feedTimer.setInterval(feedIntervalMs);
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_feedTimer, &QTimer::timeout, this, &EspeakSpeech::feed);
    m_worker = std::make_unique<SpeechWorker>(m_queue, m_options.dataPath);
}

EspeakSpeech::~EspeakSpeech()
{
    m_feedTimer.stop();
    m_queue.close();
    m_worker.reset();
    // Nothing posted to this object may run while the output goes: an output may process events
    // as it is deleted.
    QCoreApplication::removePostedEvents(this);
    if (m_output)
        m_output->stop();
    m_output.reset();
}

void EspeakSpeech::speak(const QString &text)
{
    if (m_state == State::Unavailable)
        retry();
    if (m_state == State::Unavailable)
        return;
    if (m_state == State::Starting) {
        m_waitingText = text;
        return;
    }
    const bool interrupting = m_playback.isActive();
    m_queue.beginUtterance(++m_utterance);
    m_worker->speak(m_utterance, text, m_settings);
    if (text.isEmpty())
        m_playback.clear();
    else
        m_playback.begin(text, m_sampleRate);
    if (interrupting)
        emit wordsCleared();
    // Restarting the output takes a round trip to the sound server: not here, right after.
    scheduleOutputRestart();
}

void EspeakSpeech::stop()
{
    // A text asked for while starting is not read once the engine is ready either.
    m_waitingText.reset();
    if (m_state == State::Unavailable || !m_playback.isActive())
        return;
    cancelUtterance();
    endUtterance();
}

void EspeakSpeech::retry()
{
    if (m_state != State::Unavailable || !isOutputFault(m_fault))
        return;
    m_output.reset();
    if (!openOutput())
        return;
    m_fault = SpeechFault::None;
    setState(State::Idle);
}

void EspeakSpeech::setSpeed(qint32 wordsPerMinute)
{
    m_settings.setSpeed(wordsPerMinute);
}

void EspeakSpeech::setTone(qint32 tone)
{
    m_settings.setTone(tone);
}

void EspeakSpeech::takeSynthesis()
{
    const SynthesisQueue::Batch batch = m_queue.take();
    if (batch.fault != SpeechFault::None) {
        fail(batch.fault);
        return;
    }
    if (batch.readySampleRate > 0)
        engineStarted(batch.readySampleRate);
    if (m_state == State::Unavailable)
        return;
    m_playback.add(batch.samples, batch.words, batch.synthesisFinished);
    feed();
}

void EspeakSpeech::engineStarted(int sampleRate)
{
    m_sampleRate = sampleRate;
    if (!openOutput()) {
        fail(SpeechFault::NoAudioOutput);
        return;
    }
    setState(State::Idle);
    if (m_waitingText)
        speak(*std::exchange(m_waitingText, std::nullopt));
}

// Without a sound server the output does not start: find that out before anyone asks.
bool EspeakSpeech::openOutput()
{
    m_output = makeAudioOutput(m_options.audioOutput);
    if (!m_output || !m_output->start(m_sampleRate))
        return false;
    m_output->stop();
    return true;
}

// What is left of the current text is neither synthesized nor handed over any more.
void EspeakSpeech::cancelUtterance()
{
    m_queue.beginUtterance(++m_utterance);
    m_worker->speak(m_utterance, QString(), m_settings);
}

void EspeakSpeech::scheduleOutputRestart()
{
    if (std::exchange(m_restartPending, true))
        return;
    QMetaObject::invokeMethod(this, &EspeakSpeech::restartOutput, Qt::QueuedConnection);
}

void EspeakSpeech::restartOutput()
{
    m_restartPending = false;
    if (m_state == State::Unavailable)
        return;
    m_output->stop();
    if (!m_playback.isActive()) {
        m_feedTimer.stop();
        setState(State::Idle);
        return;
    }
    if (!m_output->start(m_sampleRate)) {
        fail(SpeechFault::AudioFailed);
        return;
    }
    m_lastPlayedUSecs = 0;
    m_sinceProgress.start();
    m_feedTimer.start();
    feed();
}

void EspeakSpeech::feed()
{
    if (m_restartPending || !m_playback.isActive() || m_state == State::Unavailable)
        return;
    if (m_output->hasFailed()) {
        fail(SpeechFault::AudioFailed);
        return;
    }
    if (m_playback.writeTo(*m_output) > 0 && m_state == State::Idle)
        setState(State::Speaking);
    const qint64 played = m_output->playedUSecs();
    if (!followWords(played))
        return; // a listener started another text
    if (m_playback.isFinished(played) || hasStalled(played))
        endUtterance();
}

// False when a listener has replaced the utterance meanwhile.
bool EspeakSpeech::followWords(qint64 playedUSecs)
{
    const quint32 utterance = m_utterance;
    const QList<WordSpan> reached = m_playback.wordsReached(playedUSecs);
    for (const WordSpan &word : reached) {
        emit wordReached(word.position, word.length);
        if (m_utterance != utterance || m_state == State::Unavailable)
            return false;
    }
    return true;
}

bool EspeakSpeech::hasStalled(qint64 playedUSecs)
{
    if (playedUSecs != m_lastPlayedUSecs || playedUSecs >= m_playback.writtenUSecs()) {
        m_lastPlayedUSecs = playedUSecs;
        m_sinceProgress.start();
        return false;
    }
    return m_sinceProgress.hasExpired(stallLimitMs);
}

void EspeakSpeech::endUtterance()
{
    m_playback.clear();
    m_feedTimer.stop();
    m_output->stop();
    emit wordsCleared();
    setState(State::Idle);
}

void EspeakSpeech::fail(SpeechFault fault)
{
    if (m_state == State::Unavailable)
        return;
    m_fault = fault;
    if (isOutputFault(fault))
        cancelUtterance(); // the engine stays ready for when the output works again
    else
        m_queue.close();
    m_feedTimer.stop();
    if (m_output)
        m_output->stop();
    const bool wasSpeaking = m_playback.isActive();
    m_playback.clear();
    m_waitingText.reset();
    if (wasSpeaking)
        emit wordsCleared();
    setState(State::Unavailable);
}

void EspeakSpeech::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}
