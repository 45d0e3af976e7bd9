// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MissingSpeech.h"

MissingSpeech::MissingSpeech(const QString &reason, QObject *parent)
    : SpeechControl(parent)
    , m_reason(reason)
{ }
