// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>

class Booklet;
class QObject;

// The states the booklet allows while it runs, checked from outside through the windows'
// controls.
namespace ProgramState {

// The first rule the program breaks now, in words; empty when it is in an allowed state.
// buttonsUp: no mouse button is held, so no label button may show its press colour, except
// those in chordPressed: they took a press while another button was held, whose release Qt
// never delivers (a known fault with a test of its own).
QString brokenRule(const Booklet &application, bool buttonsUp,
                   const QSet<const QObject *> &chordPressed);

// The error report's message box, if one is showing: its text; empty otherwise.
QString shownErrorReport();

} // namespace ProgramState
