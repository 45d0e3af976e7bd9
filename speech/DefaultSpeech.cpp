// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DefaultSpeech.h"

#include "MissingSpeech.h"
#include "SpeechEngineFactory.h"
#include "SpeechFault.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThreadPool>

namespace {

const QString pluginFile = QStringLiteral("hidrostatica-espeak.so");

// Next to the program in the build tree; in the installed tree under the program's own
// library folder. Only these two places: the plugin is code the program runs.
QString pluginPath()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
            programDir + QLatin1Char('/') + pluginFile,
            programDir + QStringLiteral("/" HIDRO_SPEECH_PLUGIN_FROM_BIN "/") + pluginFile,
    };
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).canonicalFilePath();
    }
    return QString();
}

} // namespace

SpeechControl *createDefaultSpeech()
{
    const QString reason = speechFaultReason(SpeechFault::NoSpeechModule);
    const QString path = pluginPath();
    if (path.isEmpty()) {
        qWarning("The speech plugin %s is not next to the program", qPrintable(pluginFile));
        return new MissingSpeech(reason);
    }
    // The plugin stays loaded for the rest of the program: the loader is not unloaded.
    QPluginLoader loader(path);
    auto *factory = qobject_cast<SpeechEngineFactory *>(loader.instance());
    if (!factory) {
        qWarning("The speech plugin does not load: %s", qPrintable(loader.errorString()));
        return new MissingSpeech(reason);
    }
    return factory->createSpeech();
}

void loadDefaultSpeechAhead()
{
    const QString path = pluginPath();
    if (path.isEmpty())
        return;
    // Loaded for the rest of the program, as createDefaultSpeech() leaves it.
    QThreadPool::globalInstance()->start([path] { QPluginLoader(path).load(); });
}
