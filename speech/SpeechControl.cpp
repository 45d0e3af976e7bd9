#include "SpeechControl.h"
