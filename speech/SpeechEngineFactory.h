// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtPlugin>

class SpeechControl;

// What a speech engine plugin offers the program: the speech control the book window speaks
// with, owned by the caller.
class SpeechEngineFactory
{
public:
    virtual ~SpeechEngineFactory() = default;
    virtual SpeechControl *createSpeech() = 0;
};

#define SpeechEngineFactory_iid "org.hidrostatica.SpeechEngineFactory/1.0"
Q_DECLARE_INTERFACE(SpeechEngineFactory, SpeechEngineFactory_iid)
