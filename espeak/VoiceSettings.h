// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <optional>

// The speaking speed and pitch chosen in the book window, in espeak-ng's terms.
class VoiceSettings
{
public:
    static constexpr qint32 lowestTone = 100; // the voice's own pitch
    static constexpr qint32 highestTone = 182;
    static constexpr int defaultPitch = 50;
    static constexpr int highestPitch = 99; // espeak-ng sounds the same from 99 up

    // Monotonic: lowestTone gives defaultPitch, highestTone gives highestPitch; tones outside the
    // list are taken as its nearest end.
    static int pitchForTone(qint32 tone);

    void setSpeed(qint32 wordsPerMinute);
    void setTone(qint32 tone);

    // Words per minute; empty until a speed is chosen, so the engine keeps its own default.
    std::optional<int> rate() const { return m_rate; }
    int pitch() const { return m_pitch; }

private:
    std::optional<int> m_rate;
    int m_pitch = defaultPitch;
};
