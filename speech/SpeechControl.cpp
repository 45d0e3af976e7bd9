#include "speech/SpeechControl.h"
