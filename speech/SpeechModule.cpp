// The entry point of the speech module, which the program loads when the book first needs a
// voice (see DefaultSpeech.cpp).

#include "speech/EspeakSpeech.h"

extern "C" Q_DECL_EXPORT SpeechControl *hidrostatica_create_speech()
{
    return new EspeakSpeech;
}
