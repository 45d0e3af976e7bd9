// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechFault.h"

QString speechFaultReason(SpeechFault fault)
{
    switch (fault) {
    case SpeechFault::None:
        break;
    case SpeechFault::NoVoiceData:
        return QStringLiteral("No se encuentran los datos de voz de espeak-ng: la lectura en voz "
                              "alta no está disponible.");
    case SpeechFault::DamagedVoiceData:
        return QStringLiteral("Los datos de voz de espeak-ng están dañados: la lectura en voz alta "
                              "no está disponible.");
    case SpeechFault::NoSpanishVoice:
        return QStringLiteral("Falta la voz española de espeak-ng: la lectura en voz alta no está "
                              "disponible.");
    case SpeechFault::EngineInUse:
        return QStringLiteral("El sintetizador de voz ya está en uso: la lectura en voz alta no "
                              "está disponible.");
    case SpeechFault::EngineFailed:
        return QStringLiteral("El sintetizador de voz ha fallado: la lectura en voz alta no está "
                              "disponible.");
    case SpeechFault::NoAudioOutput:
        return QStringLiteral("No hay salida de sonido: la lectura en voz alta no está "
                              "disponible.");
    case SpeechFault::AudioFailed:
        return QStringLiteral("La salida de sonido ha fallado: la lectura en voz alta no está "
                              "disponible.");
    case SpeechFault::NoSpeechModule:
        return QStringLiteral("Falta el módulo de voz del programa: la lectura en voz alta no "
                              "está disponible.");
    }
    return QString();
}
