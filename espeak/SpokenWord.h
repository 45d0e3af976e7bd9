// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A word as espeak-ng reports it while synthesizing: where it stands in the text, counted in
// characters (code points) from 1, how many characters it has (0 when espeak-ng does not say),
// and when it starts in the utterance's audio.
struct SpokenWord
{
    int textPosition = 0;
    int length = 0;
    int audioMs = 0;
};
