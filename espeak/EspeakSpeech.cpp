// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakSpeech.h"

#include "SinkAudioOutput.h"
#include "SpeechWorker.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace {

// An output that plays nothing of what it holds for this long has stopped; the utterance ends.
constexpr qint64 stallLimitMs = 1500;
// Synthesis runs this far ahead of what the output has taken.
constexpr qint64 aheadMs = 1000;
constexpr qint64 shortestWaitUSecs = 1000;
constexpr qint64 longestWaitUSecs = 250000; // to notice an output that has stopped playing
constexpr int retryIntervalMs = 1000;
constexpr qint64 bytesPerSample = 2;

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
    , m_queue(std::make_shared<SynthesisQueue>([this] {
        QMetaObject::invokeMethod(this, &EspeakSpeech::takeSynthesis, Qt::QueuedConnection);
    }))
{
    m_followTimer.setSingleShot(true);
    m_followTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_followTimer, &QTimer::timeout, this, &EspeakSpeech::follow);
    m_retryTimer.setInterval(retryIntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &EspeakSpeech::retry);
    m_worker = std::make_unique<SpeechWorker>(m_queue, m_options.dataPath);
}

EspeakSpeech::~EspeakSpeech()
{
    m_followTimer.stop();
    m_retryTimer.stop();
    m_queue->close();
    m_queue->setOutput(nullptr);
    m_worker.reset();
    if (m_output)
        m_output->stop();
    m_output.reset();
    // Nothing posted to this object may run once it goes.
    QCoreApplication::removePostedEvents(this);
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
    m_queue->beginUtterance(++m_utterance);
    if (text.isEmpty())
        m_playback.clear();
    else
        m_playback.begin(text);
    // The stream is flushed before the worker is asked: nothing of the new text can be dropped
    // with the old one's.
    if (!startPlayback())
        return;
    m_worker->speak(m_utterance, m_playback.spokenText(), m_settings);
    if (interrupting)
        emit wordsCleared();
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

// Has the output connect again in the background, unless it is connecting already.
void EspeakSpeech::retry()
{
    if (m_state != State::Unavailable || !isOutputFault(m_fault))
        return;
    if (!m_output) {
        engineStarted(m_sampleRate);
        return;
    }
    if (m_output->reach() != AudioOutput::Reach::Unreachable)
        return;
    m_output->reconnect();
    outputChanged();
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
    const SynthesisQueue::Batch batch = m_queue->take();
    if (batch.fault != SpeechFault::None) {
        fail(batch.fault);
        return;
    }
    if (batch.readySampleRate > 0)
        engineStarted(batch.readySampleRate);
    if (m_state == State::Unavailable)
        return;
    m_playback.add(batch.words, batch.synthesisFinished, batch.allTaken);
    if (batch.firstTaken && m_playback.isActive() && m_state == State::Idle)
        setState(State::Speaking);
    follow();
}

// Makes the output, which serves from now on, and has it connect; it answers through
// outputChanged(), possibly at once.
void EspeakSpeech::engineStarted(int sampleRate)
{
    m_sampleRate = sampleRate;
    m_queue->setAheadLimit(sampleRate * bytesPerSample * aheadMs / 1000);
    m_output = makeAudioOutput(m_options.audioOutput);
    if (!m_output) {
        fail(SpeechFault::NoAudioOutput);
        return;
    }
    m_queue->setOutput(m_output.get());
    m_output->open(sampleRate, *m_queue, [this] {
        QMetaObject::invokeMethod(this, &EspeakSpeech::outputChanged, Qt::QueuedConnection);
    });
    outputChanged();
}

void EspeakSpeech::outputChanged()
{
    if (!m_output)
        return;
    switch (m_output->reach()) {
    case AudioOutput::Reach::Opening:
        return;
    case AudioOutput::Reach::Unreachable:
        fail(m_state == State::Starting ? SpeechFault::NoAudioOutput : SpeechFault::AudioFailed);
        return;
    case AudioOutput::Reach::Ready:
        outputReady();
        return;
    }
}

void EspeakSpeech::outputReady()
{
    const bool recovering = m_state == State::Unavailable && isOutputFault(m_fault);
    if (m_state == State::Starting || recovering) {
        m_retryTimer.stop();
        m_fault = SpeechFault::None;
        setState(State::Idle);
        if (m_waitingText)
            speak(*std::exchange(m_waitingText, std::nullopt));
        return;
    }
    follow();
}

// What is left of the current text is neither synthesized nor played any more.
void EspeakSpeech::cancelUtterance()
{
    m_queue->beginUtterance(++m_utterance);
    m_worker->speak(m_utterance, QString(), m_settings);
}

// Flushes the output for the new text; only a message to the sound server, no waiting. False
// when the output has failed.
bool EspeakSpeech::startPlayback()
{
    if (!m_playback.isActive()) {
        m_followTimer.stop();
        m_output->stop();
        setState(State::Idle);
        return true;
    }
    if (!m_output->start()) {
        fail(SpeechFault::AudioFailed);
        return false;
    }
    m_lastPlayedUSecs = 0;
    m_sinceProgress.start();
    scheduleFollow(0, 0);
    return true;
}

void EspeakSpeech::follow()
{
    if (!m_playback.isActive() || m_state == State::Unavailable || !m_output)
        return;
    if (m_output->reach() == AudioOutput::Reach::Unreachable) {
        fail(SpeechFault::AudioFailed);
        return;
    }
    const qint64 played = m_output->playedUSecs();
    const qint64 taken = m_output->takenUSecs();
    if (!followWords(played))
        return; // a listener started another text
    if (m_playback.isFinished(played, taken) || hasStalled(played, taken)) {
        endUtterance();
        return;
    }
    scheduleFollow(played, taken);
}

// The next look: when a word is due, or when the text has been heard to its end; words and the
// end of synthesis and the output's news bring a look as well.
void EspeakSpeech::scheduleFollow(qint64 playedUSecs, qint64 takenUSecs)
{
    qint64 wait = longestWaitUSecs;
    if (m_playback.isAllTaken())
        wait = std::min(wait, takenUSecs - playedUSecs);
    const qint64 word = m_playback.nextWordUSecs();
    if (word >= 0)
        wait = std::min(wait, word - playedUSecs);
    wait = std::max(wait, shortestWaitUSecs);
    m_followTimer.start(int((wait + 999) / 1000));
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

bool EspeakSpeech::hasStalled(qint64 playedUSecs, qint64 takenUSecs)
{
    if (playedUSecs != m_lastPlayedUSecs || playedUSecs >= takenUSecs) {
        m_lastPlayedUSecs = playedUSecs;
        m_sinceProgress.start();
        return false;
    }
    return m_sinceProgress.hasExpired(stallLimitMs);
}

void EspeakSpeech::endUtterance()
{
    m_playback.clear();
    m_queue->endUtterance();
    m_followTimer.stop();
    m_output->stop();
    emit wordsCleared();
    setState(State::Idle);
}

void EspeakSpeech::fail(SpeechFault fault)
{
    if (m_state == State::Unavailable)
        return;
    m_fault = fault;
    if (isOutputFault(fault)) {
        cancelUtterance(); // the engine stays ready for when the output works again
        m_retryTimer.start();
    } else {
        m_queue->close();
    }
    m_followTimer.stop();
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
