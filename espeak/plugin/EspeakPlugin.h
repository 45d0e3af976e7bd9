// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechEngineFactory.h"

#include <QObject>

// The espeak-ng engine offered to the program as its speech plugin.
class EspeakPlugin : public QObject, public SpeechEngineFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SpeechEngineFactory_iid)
    Q_INTERFACES(SpeechEngineFactory)

public:
    SpeechControl *createSpeech() override;
};
