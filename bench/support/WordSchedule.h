// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpokenWord.h"

#include <QList>
#include <QString>

#include <optional>

// When each word of a spoken text begins in its audio: espeak-ng's word events placed on the
// text as the booklet places them (through its WordTimeline).
class WordSchedule
{
public:
    struct Word
    {
        int position = 0; // UTF-16 index into the text
        int length = 0;
        int audioMs = 0; // from the start of the utterance's audio
    };

    WordSchedule() = default;
    WordSchedule(const QString &text, const QList<SpokenWord> &events);

    const QList<Word> &words() const { return m_words; }
    std::optional<Word> wordAt(int position) const;

private:
    QList<Word> m_words;
};
