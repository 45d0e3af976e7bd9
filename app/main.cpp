#include "app/Application.h"
#include "app/ErrorReportingApplication.h"
#include "speech/DefaultSpeech.h"

int main(int argc, char *argv[])
{
    ErrorReportingApplication qtApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hidrostatica"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HIDRO_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Hidrostática"));
    QGuiApplication::setDesktopFileName(QStringLiteral("hidrostatica"));

    Application application(createDefaultSpeech);
    preloadDefaultSpeech();
    return application.run();
}
