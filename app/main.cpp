// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookWindow.h"
#include "Booklet.h"
#include "DefaultSpeech.h"
#include "DisplayGuard.h"
#include "ErrorReportingApplication.h"
#include "ProgramIdentity.h"

#include <QTimer>

namespace {

// Long after the cover's first paint, long before a user clicks "Abrir Libro".
constexpr int coverIdleMs = 300;

} // namespace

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

    Booklet booklet(createDefaultSpeech);
    // While the cover sits idle, the book's picture is decoded and the speech plugin loaded on
    // other threads, so that "Abrir Libro" shows the book within a frame.
    QTimer::singleShot(coverIdleMs, [] {
        BookWindow::decodePictureAhead();
        loadDefaultSpeechAhead();
    });
    return booklet.run();
}
