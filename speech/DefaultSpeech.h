// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class SpeechControl;

// The speech control the booklet speaks with: the espeak-ng engine from the program's speech
// plugin, loaded on the first call. If the plugin is missing or does not load, a control that is
// unavailable and says why.
SpeechControl *createDefaultSpeech();

// Loads the speech plugin and the libraries under it on another thread, so that the first
// createDefaultSpeech() need not wait for them on the Qt thread.
void loadDefaultSpeechAhead();
