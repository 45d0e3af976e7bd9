// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordSchedule.h"

#include "WordTimeline.h"

#include <algorithm>

WordSchedule::WordSchedule(const QString &text, const QList<SpokenWord> &events)
{
    WordTimeline timeline;
    timeline.reset(text);
    int lastMs = 0;
    for (const SpokenWord &event : events) {
        timeline.add(event);
        lastMs = std::max(lastMs, event.audioMs);
    }
    // The timeline hands out each word once its time has come: step through the audio.
    for (int ms = 0; ms <= lastMs; ++ms) {
        for (const WordSpan &span : timeline.reach(ms))
            m_words.append({span.position, span.length, ms});
    }
}

std::optional<WordSchedule::Word> WordSchedule::wordAt(int position) const
{
    for (const Word &word : m_words) {
        if (word.position == position)
            return word;
    }
    return std::nullopt;
}
