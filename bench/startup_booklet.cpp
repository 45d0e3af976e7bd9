// The booklet's own start-up, as the program runs it, ending the process as soon as the cover
// has been painted and shown.

#include "support/PaintWaiter.h"

#include "Application.h"
#include "DefaultSpeech.h"
#include "ErrorReportingApplication.h"
#include "ProgramIdentity.h"

#include <cstdlib>

int main(int argc, char *argv[])
{
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();

    PaintWaiter firstPaint;
    firstPaint.arm(PaintWaiter::windowNamed(QStringLiteral("frmtapa")));
    // Leaves without tearing down: the figure is the time to the first painted cover.
    QObject::connect(&firstPaint, &PaintWaiter::painted, [] { std::_Exit(0); });

    Application application(createDefaultSpeech);
    return application.run();
}
