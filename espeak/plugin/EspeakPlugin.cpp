#include "EspeakPlugin.h"

#include "EspeakSpeech.h"

SpeechControl *EspeakPlugin::createSpeech()
{
    return new EspeakSpeech;
}
