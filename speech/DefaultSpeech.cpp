#include "speech/DefaultSpeech.h"

#include "speech/EspeakSpeech.h"

SpeechControl *createDefaultSpeech()
{
    return new EspeakSpeech;
}
