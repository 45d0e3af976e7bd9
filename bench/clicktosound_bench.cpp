// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// Click to sound: from an X click on an index entry, with "Leer" ticked, to the first sample of
// its page that is heard on the null sink "bench", whose monitor is recorded in this process
// with each sample placed at the moment the sink plays it (PulseMonitorRecorder). The floor is
// an X click on a bare button whose handler has espeak-ng write straight to a playback stream
// kept open on the same sink (FloorEspeak), with the same text; it is measured before the
// booklet and again after it, so that the recording is seen to place both alike. The speech
// control alone, speak() with the page's text and no window, tells the windows' share from the
// voice's. All are measured the same way: from just before the X server is sent the click
// (XClick) or the call is made, to the first sample of the recording after it that rises above
// the silence.
//
// The booklet is the program's own: its windows found by their controls' object names and
// clicked through the X server, the speech engine loaded from the plugin beside this program as
// the book opens. Needs the benchmarks' display and sound server (session.sh); runs under xcb.
// BENCH_QUICK=1: one round instead of two.
// Usage: bench_clicktosound [--save <file>]
//        bench_clicktosound --first-reading   only the first reading of this process: one click
//                                              of the floor, then one of the booklet, printed as
//                                              "FIRSTREADING floor_ms=<ms> booklet_ms=<ms>"

#include "support/BenchClock.h"
#include "support/EventWait.h"
#include "support/FigureReport.h"
#include "support/FloorEspeak.h"
#include "support/PaintWaiter.h"
#include "support/PcmAnalysis.h"
#include "support/PulseMonitorRecorder.h"
#include "support/Samples.h"
#include "support/XClick.h"

#include "BookControls.h"
#include "Booklet.h"
#include "ClauseGuard.h"
#include "CoverWindow.h"
#include "DefaultSpeech.h"
#include "ErrorReportingApplication.h"
#include "PageTable.h"
#include "ProgramIdentity.h"
#include "SpeechControl.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int waitMs = 20000;
constexpr int recordingRate = 22050;
constexpr int fragmentMs = 10;
constexpr int settleMs = 3000;
constexpr int soundThreshold = 200; // of 32767: well above the resampler's ripple in silence
constexpr int listenMs = 800; // after each click: the sound begins well within this
constexpr int quietMs = 500; // after silencing, before the next click
constexpr int quietBeforeMs = 100; // silence the sink must have had before each click
constexpr int placementMs = 20; // well beyond how far apart the reads place the recording
constexpr int espeakBufferMs = 20; // what the booklet asks of espeak-ng
constexpr int sinkBufferMs = 75; // what the booklet's stream holds ahead of the sink
constexpr double goalRatio = 1.5;

const QByteArray monitorSource = QByteArrayLiteral("bench.monitor");

// The text as the book window hands it to the speech: read back from a text box.
QString spokenText(int page)
{
    QPlainTextEdit box;
    box.setPlainText(PageTable::entry(page).text);
    return box.toPlainText();
}

bool firstReadingOnly()
{
    return QCoreApplication::arguments().contains(QStringLiteral("--first-reading"));
}

int rounds()
{
    return qEnvironmentVariableIsSet("BENCH_QUICK") || firstReadingOnly() ? 1 : 2;
}

int pagesPerRound()
{
    return firstReadingOnly() ? 1 : PageTable::pageCount;
}

XClick &xClick()
{
    static XClick click;
    if (!click.isConnected())
        qFatal("no X display to click on: run under xcb in the benchmarks' session");
    return click;
}

// Clicks the widget through the X server; the time just before the click was sent.
qint64 clickNow(const QWidget *widget)
{
    const qint64 sent = xClick().click(widget);
    if (sent == 0)
        qFatal("%s is not shown", qPrintable(widget->objectName()));
    return sent;
}

struct Attempt
{
    int page = 0;
    qint64 atNs = 0; // the click, or the call to espeak-ng
};

QList<Attempt> measureFloor()
{
    FloorEspeak floor;
    if (!floor.start(espeakBufferMs, sinkBufferMs))
        qFatal("espeak-ng did not start on the sound server");
    // A bare window whose one button hands espeak-ng the next text.
    QWidget window;
    window.setObjectName(QStringLiteral("floorclick"));
    auto *button = new QPushButton(QStringLiteral("Densidad"), &window);
    button->setObjectName(QStringLiteral("floorbutton"));
    button->setGeometry(16, 16, 160, 24);
    QByteArray nextText;
    QObject::connect(button, &QPushButton::clicked, &window, [&] {
        if (!floor.speak(nextText))
            qFatal("espeak-ng did not take the text");
    });
    PaintWaiter shown;
    shown.arm(PaintWaiter::windowNamed(window.objectName()));
    window.show();
    if (!shown.wait(waitMs))
        qFatal("the floor window was not painted");
    EventWait::spin(quietMs);

    QList<Attempt> attempts;
    for (int round = 0; round < rounds(); ++round) {
        for (int page = 1; page <= pagesPerRound(); ++page) {
            // espeak-ng reads the words guarded as the booklet does (see ClauseGuard).
            nextText = ClauseGuard(spokenText(page)).guardedText().toUtf8();
            attempts.append({page, clickNow(button)});
            EventWait::spin(listenMs);
            floor.stop();
            EventWait::spin(quietMs);
        }
    }
    floor.terminate();
    return attempts;
}

QList<Attempt> measureBooklet()
{
    Booklet application(createDefaultSpeech);
    PaintWaiter cover;
    cover.arm(PaintWaiter::windowNamed(QStringLiteral("frmtapa")));
    application.start();
    if (!cover.wait(waitMs))
        qFatal("the cover was not painted");
    EventWait::spin(quietMs);
    clickNow(control<LabelButton>(*application.cover(), u"lblabrirlibro"));
    if (!EventWait::until([&] { return application.book() != nullptr; }, waitMs))
        qFatal("the book did not open");
    BookWindow *book = application.book();
    const SpeechControl *speech = book->speech();
    EventWait::until([&] { return speech->state() != SpeechControl::State::Starting; }, waitMs);
    if (speech->state() != SpeechControl::State::Idle)
        qFatal("the speech is unavailable: %s", qPrintable(speech->unavailableReason()));
    EventWait::spin(quietMs);
    clickNow(control<QCheckBox>(*book, u"chkvoz"));
    EventWait::spin(quietMs);

    QList<Attempt> attempts;
    for (int round = 0; round < rounds(); ++round) {
        for (int page = 1; page <= pagesPerRound(); ++page) {
            attempts.append({page, clickNow(indexEntry(*book, page))});
            EventWait::spin(listenMs);
            // A click on the voice rectangle silences the reading and keeps "Leer".
            clickNow(control<VoiceView>(*book, u"voz"));
            EventWait::spin(quietMs);
        }
    }
    return attempts;
}

QList<Attempt> measureSpeechAlone()
{
    const std::unique_ptr<SpeechControl> speech(createDefaultSpeech());
    EventWait::until([&] { return speech->state() != SpeechControl::State::Starting; }, waitMs);
    if (speech->state() != SpeechControl::State::Idle)
        qFatal("the speech is unavailable: %s", qPrintable(speech->unavailableReason()));
    EventWait::spin(quietMs);
    QList<Attempt> attempts;
    for (int round = 0; round < rounds(); ++round) {
        for (int page = 1; page <= pagesPerRound(); ++page) {
            const QString text = PageTable::entry(page).text;
            const qint64 at = BenchClock::nowNs();
            speech->speak(text);
            attempts.append({page, at});
            EventWait::spin(listenMs);
            speech->stop();
            EventWait::spin(quietMs);
        }
    }
    return attempts;
}

qint64 msToSamples(int ms)
{
    return qint64(recordingRate) * ms / 1000;
}

// From the attempt to the first sample heard after it; nothing when the sink was not silent
// just before, or nothing was heard within listenMs. The search starts a little before the
// attempt: the floor is heard within a millisecond or two, which is as close as the recording
// can be placed in time, so its sound may seem to begin a moment before its call.
std::optional<double> latencyMs(const PulseMonitorRecorder &recorder, const Attempt &attempt)
{
    const qint64 at = recorder.sampleAt(attempt.atNs);
    const qint64 from = at - msToSamples(placementMs);
    const qint64 quiet = msToSamples(quietBeforeMs);
    if (PcmAnalysis::peak(recorder.samples(), from - quiet, quiet) >= soundThreshold)
        return std::nullopt;
    const qint64 heard = PcmAnalysis::firstSound(recorder.samples(), from, soundThreshold);
    if (heard < 0 || heard > at + msToSamples(listenMs))
        return std::nullopt;
    return recorder.timeOfSampleMs(heard, attempt.atNs);
}

Samples latencies(const QString &who, const PulseMonitorRecorder &recorder,
                  const QList<Attempt> &attempts)
{
    Samples values;
    QStringList missed;
    for (const Attempt &attempt : attempts) {
        if (const std::optional<double> ms = latencyMs(recorder, attempt))
            values.add(*ms);
        else
            missed.append(QString::number(attempt.page));
    }
    FigureReport::note(QStringLiteral("click to sound, %1").arg(who),
                       values.summary(QStringLiteral("ms")));
    if (!missed.isEmpty())
        FigureReport::note(QStringLiteral("click to sound, %1").arg(who),
                           QStringLiteral("not heard, or not from silence, for pages %1")
                                   .arg(missed.join(QStringLiteral(", "))));
    return values;
}

// With --save <file>, the recording as raw 16-bit mono samples, for a look at what was heard.
void saveRecording(const PulseMonitorRecorder &recorder)
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--save"));
    if (at < 0 || at + 1 >= arguments.size())
        return;
    QFile file(arguments.at(at + 1));
    if (!file.open(QIODevice::WriteOnly) || file.write(recorder.samples()) < 0)
        qFatal("the recording could not be saved");
}

// The first click of the floor in this process, then the first of the booklet.
int measureFirstReading(PulseMonitorRecorder &recorder)
{
    const QList<Attempt> floor = measureFloor();
    const QList<Attempt> booklet = measureBooklet();
    recorder.stop();
    const std::optional<double> floorMs = latencyMs(recorder, floor.constFirst());
    const std::optional<double> bookletMs = latencyMs(recorder, booklet.constFirst());
    if (!floorMs || !bookletMs) {
        std::fprintf(stderr, "the first reading was not heard, or not from silence\n");
        return 1;
    }
    std::printf("FIRSTREADING floor_ms=%.3f booklet_ms=%.3f\n", *floorMs, *bookletMs);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();

    PulseMonitorRecorder recorder;
    if (!recorder.start(monitorSource, recordingRate, fragmentMs)) {
        std::fprintf(stderr, "no source %s: run with the null sink \"bench\" (see session.sh)\n",
                     monitorSource.constData());
        return 1;
    }
    // A monitor can take a few seconds to start handing out samples, and its timing a moment
    // longer to settle.
    if (!EventWait::until([&] { return recorder.sampleCount() > 0; }, waitMs))
        qFatal("the sink's monitor gives nothing");
    EventWait::spin(settleMs);

    if (firstReadingOnly())
        return measureFirstReading(recorder);

    // espeak-ng allows one engine per process: each is shut down before the next starts.
    const QList<Attempt> floorBefore = measureFloor();
    const QList<Attempt> speechAttempts = measureSpeechAlone();
    const QList<Attempt> bookletAttempts = measureBooklet();
    const QList<Attempt> floorAfter = measureFloor();
    recorder.stop();
    saveRecording(recorder);

    const auto [earliest, latest] = recorder.firstSampleQuartilesMs();
    FigureReport::note(QStringLiteral("recording"),
                       QStringLiteral("%1 s; handed out %2 ms before being played (median); the "
                                      "reads near each place it within %3 to %4 ms (quartiles); "
                                      "the last reads place it %5 ms later than the first")
                               .arg(double(recorder.sampleCount()) / recordingRate, 0, 'f', 2)
                               .arg(recorder.medianLeadMs(), 0, 'f', 1)
                               .arg(earliest, 0, 'f', 2)
                               .arg(latest, 0, 'f', 2)
                               .arg(recorder.driftMs(), 0, 'f', 1));
    Samples floor = latencies(QStringLiteral("floor, before the booklet"), recorder, floorBefore);
    floor.add(latencies(QStringLiteral("floor, after the booklet"), recorder, floorAfter));
    latencies(QStringLiteral("the speech control alone, from speak()"), recorder, speechAttempts);
    const Samples booklet = latencies(QStringLiteral("booklet"), recorder, bookletAttempts);
    if (floor.isEmpty() || booklet.isEmpty()) {
        std::fprintf(stderr, "nothing was heard\n");
        return 1;
    }
    FigureReport::compare(QStringLiteral("click to first sound heard [null sink] (median)"),
                          booklet.median(), floor.median(), QStringLiteral("ms"), goalRatio);
    // The first page read after the book opened, and the floor's first text.
    const std::optional<double> bookletFirst = latencyMs(recorder, bookletAttempts.constFirst());
    const std::optional<double> floorFirst = latencyMs(recorder, floorBefore.constFirst());
    if (bookletFirst && floorFirst)
        FigureReport::note(QStringLiteral("click to sound, the first reading"),
                           QStringLiteral("booklet %1 ms, floor %2 ms")
                                   .arg(*bookletFirst, 0, 'f', 1)
                                   .arg(*floorFirst, 0, 'f', 1));
    return 0;
}
