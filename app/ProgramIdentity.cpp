// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramIdentity.h"

#include <QGuiApplication>

// Fills in Qt's process-wide application identity through static setters, so no object is passed
// in.
void setProgramIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("hidrostatica"));
    // HIDRO_VERSION must expand to a string literal, because QStringLiteral builds its data at
    // compile time.
    QCoreApplication::setApplicationVersion(QStringLiteral(HIDRO_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Hidrostática"));
    QGuiApplication::setDesktopFileName(QStringLiteral("hidrostatica"));
}
