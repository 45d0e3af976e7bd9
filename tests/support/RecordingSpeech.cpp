// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingSpeech.h"

// Keeps speech requests in public lists and counters and makes no sound, so a test can read what
// was asked. Speaking does not change the state by itself: the test plays the engine's part
// through changeState().
RecordingSpeech::RecordingSpeech(State state, QObject *parent)
    : SpeechControl(parent)
    , m_state(state)
{ }

void RecordingSpeech::speak(const QString &text)
{
    if (m_state == State::Unavailable)
        retry(); // as an engine tries a lost sound output again before speaking
    spoken.append(text);
}

void RecordingSpeech::setSpeed(qint32 wordsPerMinute)
{
    speeds.append(wordsPerMinute);
}

void RecordingSpeech::setTone(qint32 tone)
{
    tones.append(tone);
}

void RecordingSpeech::stop()
{
    ++stops;
    emit wordsCleared();
    // Only Speaking becomes Idle, so a stop leaves Unavailable and its reason as they were.
    if (m_state == State::Speaking)
        changeState(State::Idle);
}

void RecordingSpeech::retry()
{
    ++retries;
}

void RecordingSpeech::changeState(State state, const QString &reason)
{
    m_state = state;
    m_reason = reason;
    // Emitted after both fields are set, so a slot that asks for the state or reason gets the new
    // ones. Leaving out the reason clears the old one.
    emit stateChanged(state);
}
