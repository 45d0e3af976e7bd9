#include "speech/DefaultSpeech.h"

#include "speech/MissingSpeech.h"
#include "speech/SpeechFault.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using CreateSpeech = SpeechControl *(*)();

const QString moduleFile = QStringLiteral("hidrostatica-speech.so");

// Long enough for the first window to be built and painted (a load started at once holds the
// dynamic loader and a processor meanwhile), short enough to end before a user's first click.
constexpr int preloadDelayMs = 200;

// Next to the program in the build tree; in the installed tree under the program's own
// library folder. Only these two places: the module is code the program runs.
QString modulePath()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
            programDir + QLatin1Char('/') + moduleFile,
            programDir + QStringLiteral("/" HIDRO_SPEECH_MODULE_FROM_BIN "/") + moduleFile,
    };
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).canonicalFilePath();
    }
    return QString();
}

std::mutex preloadMutex;
std::thread preloader;

// A load under way must end before the process does: exit() would otherwise run the static
// destructors while the module's libraries are still being initialised.
void finishPreload()
{
    const std::lock_guard lock(preloadMutex);
    if (preloader.joinable())
        preloader.join();
}

void loadInBackground()
{
    const QString path = modulePath();
    if (path.isEmpty())
        return;
    const std::lock_guard lock(preloadMutex);
    if (preloader.joinable())
        return;
    static const bool joinedAtExit = std::atexit(finishPreload) == 0;
    Q_UNUSED(joinedAtExit);
    // The library stays loaded when this QLibrary object goes; createDefaultSpeech() finds it
    // loaded.
    preloader = std::thread([path] { QLibrary(path).load(); });
}

} // namespace

void preloadDefaultSpeech()
{
    QTimer::singleShot(preloadDelayMs, &loadInBackground);
}

SpeechControl *createDefaultSpeech()
{
    finishPreload();
    const QString reason = speechFaultReason(SpeechFault::NoSpeechModule);
    const QString path = modulePath();
    if (path.isEmpty()) {
        qWarning("The speech module %s is not next to the program", qPrintable(moduleFile));
        return new MissingSpeech(reason);
    }
    QLibrary module(path);
    const auto create
            = reinterpret_cast<CreateSpeech>(module.resolve("hidrostatica_create_speech"));
    if (!create) {
        qWarning("The speech module does not load: %s", qPrintable(module.errorString()));
        return new MissingSpeech(reason);
    }
    return create();
}
