// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechControl.h"

#include <QList>
#include <QStringList>

// A speech control that only records what it is asked to do.
class RecordingSpeech : public SpeechControl
{
    Q_OBJECT

public:
    explicit RecordingSpeech(State state = State::Idle, QObject *parent = nullptr);

    void speak(const QString &text) override;
    void setSpeed(qint32 wordsPerMinute) override;
    void setTone(qint32 tone) override;
    // Counted; a stop also clears the words and ends Speaking, as an engine's would.
    void stop() override;
    void retry() override;
    State state() const override { return m_state; }
    QString unavailableReason() const override { return m_reason; }

    // Moves to another state, as an engine would (Unavailable with a reason).
    void changeState(State state, const QString &reason = QString());
    // Reports the word being heard, or that no word is, as an engine would.
    void reachWord(int position, int length) { emit wordReached(position, length); }
    void clearWords() { emit wordsCleared(); }

    QStringList spoken;
    QList<qint32> speeds;
    QList<qint32> tones;
    int stops = 0;
    int retries = 0;

private:
    State m_state;
    QString m_reason;
};
