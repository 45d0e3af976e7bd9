#pragma once

class SpeechControl;

// The speech control the booklet speaks with: the espeak-ng engine played through the
// system's audio output, from the program's speech module. If the module cannot be loaded, a
// control that is unavailable and says why.
SpeechControl *createDefaultSpeech();

// Loads the speech module on a background thread shortly after the event loop has started, so
// that opening the book does not wait for it; createDefaultSpeech() waits for a load under way.
void preloadDefaultSpeech();
