// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpokenWord.h"

#include <QList>
#include <QtGlobal>

// Sees the word events espeak-ng hands to the booklet's engine, utterance by utterance, without
// changing them. It takes the place of espeak_SetSynthCallback() in the executable it is linked
// into (compile EspeakEventTap.cpp into the executable itself, not into a library), puts its own
// callback in front of the one the booklet installs and passes every call on.
namespace EspeakEventTap {

// The words of one utterance (the engine's tag), in the order espeak-ng reported them.
QList<SpokenWord> wordsOf(quint32 utterance);
// The utterance of the latest event.
quint32 latestUtterance();
// True once the booklet's engine has installed its callback through the tap.
bool isInstalled();

} // namespace EspeakEventTap
