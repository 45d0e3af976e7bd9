#include "MissingSpeech.h"

MissingSpeech::MissingSpeech(const QString &reason, QObject *parent)
    : SpeechControl(parent)
    , m_reason(reason)
{ }
