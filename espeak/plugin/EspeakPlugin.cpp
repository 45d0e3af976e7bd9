// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakPlugin.h"

#include "EspeakSpeech.h"

SpeechControl *EspeakPlugin::createSpeech()
{
    return new EspeakSpeech;
}
