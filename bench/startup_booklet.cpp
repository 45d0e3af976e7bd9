// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// The booklet's own start-up, as the program runs it, ending the process as soon as the cover
// has been painted and shown (or, with --steady-ms <ms>, once it has been shown that long,
// printing the process's memory: see StartupProbe).

#include "support/StartupProbe.h"

#include "BookWindow.h"
#include "Booklet.h"
#include "DefaultSpeech.h"
#include "ErrorReportingApplication.h"
#include "ProgramIdentity.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();

    StartupProbe probe(QStringLiteral("frmtapa"));
    Booklet application(createDefaultSpeech);
    // As the program does (app/main.cpp): the book made ready while the cover sits idle.
    QTimer::singleShot(300, [] {
        BookWindow::decodePictureAhead();
        loadDefaultSpeechAhead();
    });
    return application.run();
}
