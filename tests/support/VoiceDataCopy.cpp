// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoiceDataCopy.h"

#include <QDir>
#include <QFile>

// Builds a voice data folder out of links to the installed data, except for the files to be cut,
// which are written as real, shorter files; installedFolder gives make its source.
QString VoiceDataCopy::installedFolder()
{
    return QStringLiteral(ESPEAK_NG_DATA_DIR);
}

bool VoiceDataCopy::make(const QString &folder, const QStringList &cutFiles, qsizetype keptBytes)
{
    const QDir installed(installedFolder());
    const QDir data(folder);
    if (!installed.exists(QStringLiteral("phontab")) || !data.mkpath(QStringLiteral(".")))
        return false;
    const QStringList entries
            = installed.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // A link left here would send the write below through to the installed file.
        if (cutFiles.contains(entry))
            continue;
        if (!QFile::link(installed.filePath(entry), data.filePath(entry)))
            return false;
    }
    for (const QString &name : cutFiles) {
        QFile whole(installed.filePath(name));
        QFile cut(data.filePath(name));
        if (!whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly))
            return false;
        // A negative keptBytes halves: of 1001 bytes, 500 stay. A count beyond the file's size
        // copies it whole.
        const qsizetype kept = keptBytes < 0 ? whole.size() / 2 : keptBytes;
        if (cut.write(whole.read(kept)) != qMin(kept, qsizetype(whole.size())))
            return false;
    }
    return true;
}
