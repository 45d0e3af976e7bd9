#pragma once

class SpeechControl;

// The speech control the booklet speaks with: the espeak-ng engine played through the
// system's audio output.
SpeechControl *createDefaultSpeech();
