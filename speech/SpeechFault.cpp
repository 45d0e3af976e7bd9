// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechFault.h"

namespace {

// What the user is told first, then why.
QString unavailableBecause(const char *cause)
{
    // The causes are passed without a final stop, since it is added here. They hold UTF-8 accents,
    // as in "están dañados", which fromUtf8() keeps whole whatever the system's encoding.
    return QStringLiteral("Lectura en voz alta no disponible: ") + QString::fromUtf8(cause)
           + QLatin1Char('.');
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a fault added
// without a text.
QString speechFaultReason(SpeechFault fault)
{
    switch (fault) {
    case SpeechFault::None:
        break;
    case SpeechFault::NoVoiceData:
        return unavailableBecause("no se encuentran los datos de voz de espeak-ng");
    case SpeechFault::DamagedVoiceData:
        return unavailableBecause("los datos de voz de espeak-ng están dañados");
    case SpeechFault::NoSpanishVoice:
        return unavailableBecause("falta la voz española de espeak-ng");
    case SpeechFault::EngineInUse:
        return unavailableBecause("el sintetizador de voz ya está en uso");
    case SpeechFault::EngineFailed:
        return unavailableBecause("el sintetizador de voz ha fallado");
    case SpeechFault::NoAudioOutput:
        return unavailableBecause("no hay salida de sonido");
    case SpeechFault::AudioFailed:
        return unavailableBecause("la salida de sonido ha fallado");
    case SpeechFault::NoSpeechModule:
        return unavailableBecause("falta el módulo de voz del programa");
    }
    // Reached with None, or with a value that is no enumerator: the null string has no prefix
    // either, so callers can test it with isEmpty().
    return QString();
}
