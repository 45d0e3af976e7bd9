// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Booklet.h"
#include "DefaultSpeech.h"
#include "DisplayGuard.h"
#include "ErrorReportingApplication.h"
#include "ProgramIdentity.h"

int main(int argc, char *argv[])
{
    if (const std::optional<QString> problem = DisplayGuard::missingDisplay()) {
        DisplayGuard::printProblem(*problem);
        return DisplayGuard::failureStatus;
    }
    DisplayGuard displayGuard;
    ErrorReportingApplication qtApplication(argc, argv);
    displayGuard.finish();
    setProgramIdentity();

    // Once the cover has been painted, the speech plugin is loaded on another thread, so that
    // "Abrir Libro" finds it ready.
    Booklet booklet(createDefaultSpeech, loadDefaultSpeechAhead);
    return booklet.run();
}
