// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechControl.h"

// The speech control when the program has no voice: unavailable from the start, with the
// reason for the user, and silent.
class MissingSpeech : public SpeechControl
{
    Q_OBJECT

public:
    explicit MissingSpeech(const QString &reason, QObject *parent = nullptr);

    void speak(const QString &) override { }
    void setSpeed(qint32) override { }
    void setTone(qint32) override { }
    void stop() override { }
    void retry() override { }

    State state() const override { return State::Unavailable; }
    QString unavailableReason() const override { return m_reason; }

private:
    QString m_reason;
};
