// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Why the voice cannot speak. The faults of the sound output (NoAudioOutput, AudioFailed) leave
// the speech control unavailable until the output works again; the others for the rest of the
// session. The booklet itself goes on working.
enum class SpeechFault {
    None,
    NoVoiceData, // espeak-ng finds no voice data where it looks
    DamagedVoiceData, // the voice data is cut short or damaged, and cannot be trusted
    NoSpanishVoice, // the voice data lacks the Spanish voice
    EngineInUse, // another speech control holds the engine (espeak-ng allows one per process)
    EngineFailed, // an engine call failed, at start or while speaking
    NoAudioOutput, // there is no sound output to play through
    AudioFailed, // the sound output broke down while speaking
    NoSpeechModule // the program's speech module is missing or does not load
};

// The reason shown to the user and told to a screen reader, in Spanish: "Lectura en voz alta no
// disponible: no hay salida de sonido."
QString speechFaultReason(SpeechFault fault);
