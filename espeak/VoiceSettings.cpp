// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoiceSettings.h"

#include <algorithm>

namespace {

// espeak-ng's own limits for espeakRATE.
constexpr int slowestRate = 80;
constexpr int fastestRate = 450;

} // namespace

int VoiceSettings::pitchForTone(qint32 tone)
{
    const int step = std::clamp(tone, lowestTone, highestTone) - lowestTone;
    const int toneSpan = highestTone - lowestTone;
    const int pitchSpan = highestPitch - defaultPitch;
    // Adding half the divisor rounds to the nearest pitch. Tone 141 gives step 41, so (41 * 49 +
    // 41) / 82 = 25 and pitch 75.
    return defaultPitch + (step * pitchSpan + toneSpan / 2) / toneSpan;
}

void VoiceSettings::setSpeed(qint32 wordsPerMinute)
{
    // Out-of-range speeds take the nearest limit: 500 becomes 450 and 10 becomes 80.
    m_rate = std::clamp(wordsPerMinute, slowestRate, fastestRate);
}

void VoiceSettings::setTone(qint32 tone)
{
    m_pitch = pitchForTone(tone);
}
