#include "app/Application.h"
#include "app/ErrorReportingApplication.h"
#include "app/ProgramIdentity.h"
#include "speech/DefaultSpeech.h"

int main(int argc, char *argv[])
{
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();

    Application application(createDefaultSpeech);
    preloadDefaultSpeech();
    return application.run();
}
