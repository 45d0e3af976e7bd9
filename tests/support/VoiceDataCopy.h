// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// espeak-ng's installed voice data, linked file by file into a test's espeak-ng-data folder,
// with the files named cut to their first bytes: voice data that espeak-ng would take as its own
// and read past the end of.
class VoiceDataCopy
{
public:
    // Where the build found espeak-ng's data.
    static QString installedFolder();

    // folder: the espeak-ng-data folder to make. keptBytes < 0 keeps the first half of each file.
    static bool make(const QString &folder, const QStringList &cutFiles, qsizetype keptBytes);
};
