// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// The booklet's own start-up, as the program runs it, with a probe that ends the process as soon
// as the cover has been painted and shown, or takes it through what a user does next, clicking
// as a user does (see ProcessProbe: the book opened, a page shown, "Salir" while reading).

#include "support/ProcessProbe.h"

#include "BookWindow.h"
#include "Booklet.h"
#include "DefaultSpeech.h"
#include "ErrorReportingApplication.h"
#include "ProgramIdentity.h"
#include "SpeechControl.h"

int main(int argc, char *argv[])
{
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();

    // As the program does (app/main.cpp).
    Booklet application(createDefaultSpeech, loadDefaultSpeechAhead);
    ProcessProbe probe({.cover = QStringLiteral("frmtapa"),
                        .open = QStringLiteral("lblabrirlibro"),
                        .book = QStringLiteral("frmlibro"),
                        .page = QStringLiteral("lblautores"),
                        .pageText = QStringLiteral("txttexto"),
                        .readAloud = QStringLiteral("chkvoz"),
                        .reading = QStringLiteral("lblintroduccion"),
                        .exit = QStringLiteral("lblsalir")},
                       [&application] {
                           return application.book()
                                  && application.book()->speech()->state()
                                             == SpeechControl::State::Speaking;
                       });
    return application.run();
}
