#include "app/Application.h"
#include "app/DisplayGuard.h"
#include "app/ErrorReportingApplication.h"
#include "app/ProgramIdentity.h"
#include "speech/DefaultSpeech.h"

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

    Application application(createDefaultSpeech);
    preloadDefaultSpeech();
    return application.run();
}
