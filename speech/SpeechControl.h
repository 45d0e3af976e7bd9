// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// What the book window needs of a speech engine. speak() returns at once; the speech goes on
// in the background and a new speak() interrupts the one under way.
class SpeechControl : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Starting, // the engine is being started; speak() is kept until it is ready
        Idle, // ready, silent
        Speaking, // a text is being heard
        Unavailable // the engine or the audio output cannot work; see unavailableReason()
    };
    Q_ENUM(State)

    using QObject::QObject;

    // A voice unavailable because the sound output failed is tried again first (see retry()).
    virtual void speak(const QString &text) = 0;
    virtual void setSpeed(qint32 wordsPerMinute) = 0;
    virtual void setTone(qint32 tone) = 0; // 100 (the voice's own pitch) to 182 (highest)
    // Silences the text being read at once and clears its words (wordsCleared); the state
    // becomes Idle. Nothing happens when nothing is being read or the voice is unavailable.
    virtual void stop() = 0;
    // When the voice is unavailable because the sound output failed or was missing, tries the
    // sound output again (stateChanged reports the outcome); does nothing otherwise.
    virtual void retry() = 0;

    virtual State state() const = 0;
    virtual QString unavailableReason() const = 0; // Spanish, for the user

signals:
    void stateChanged(SpeechControl::State state);
    // The word starting at position (UTF-16 index into the spoken text) with the given length
    // is being heard now.
    void wordReached(int position, int length);
    // No word is being heard any more (the speech ended or was interrupted).
    void wordsCleared();
};
