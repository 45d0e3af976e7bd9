// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// The booklet's speech against bare espeak-ng: how long speak() takes to return, how long until
// the first samples reach the audio output (bare espeak-ng: until its first callback with
// samples), and how long the event loop stalls at most while pages are read aloud in the book
// window. Then how soon a sound server that stops answering while a page is read (SIGSTOP) is
// noticed, "Leer" greyed, and how soon "Leer" comes back once it answers again (SIGCONT). Run
// with the benchmarks' sound server (session.sh: run-all.sh starts it).

#include "support/BenchClock.h"
#include "support/BookletClicks.h"
#include "support/EventWait.h"
#include "support/FigureReport.h"
#include "support/FloorEspeak.h"
#include "support/LoopStallMeter.h"
#include "support/PaintWaiter.h"
#include "support/Samples.h"
#include "support/TimedAudioOutput.h"

#include "BookControls.h"
#include "Booklet.h"
#include "CapturingAudioOutput.h"
#include "CoverWindow.h"
#include "DefaultSpeech.h"
#include "ErrorReportingApplication.h"
#include "EspeakSpeech.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "ProgramIdentity.h"
#include "SinkAudioOutput.h"

#include <QCheckBox>
#include <QFile>

#include <atomic>
#include <memory>
#include <signal.h>

namespace {

using State = SpeechControl::State;

constexpr int waitMs = 20000;
constexpr int rounds = 2; // every page this many times
constexpr int espeakBufferMs = 20; // what the booklet asks of espeak-ng
constexpr int silentServerRounds = 5;
// How soon DESIGN.md says a server that stops answering while a page is read is noticed.
constexpr double silentServerNoticedMs = 1000;

struct FirstSampleFigures
{
    Samples speakMs; // speak() until it returned
    Samples firstSamplesMs; // speak() until the output first takes samples
    Samples interruptingMs; // the same while another page is being heard
    Samples outputStartMs; // each (re)start of the audio output, on the Qt thread
};

const QString unit = QStringLiteral("ms");

QString pageText(int number)
{
    return PageTable::entry(number).text;
}

// Reads the pages in order, for two rounds, and stops the process at the first failure, since
// every later figure is compared with these.
FirstSampleFigures measureFloor()
{
    FirstSampleFigures figures;
    FloorEspeak engine;
    if (!engine.start(espeakBufferMs))
        qFatal("espeak-ng did not start");
    for (int round = 0; round < rounds; ++round) {
        for (int page = 1; page <= PageTable::pageCount; ++page) {
            const std::optional<FloorEspeak::Timing> timing = engine.firstSamples(pageText(page));
            if (!timing)
                qFatal("espeak-ng gave no samples");
            figures.speakMs.add(timing->callMs);
            figures.firstSamplesMs.add(timing->firstSamplesMs);
        }
    }
    // espeak-ng holds one engine per process, so this one has to end before a booklet voice is
    // created.
    engine.terminate();
    return figures;
}

class SpeechSession
{
public:
    // m_log is declared before m_speech because the factory given to the voice needs it. The
    // handler keeps this, so the session must stay at one address while the voice lives.
    explicit SpeechSession(AudioOutputFactory output)
        : m_log(std::make_shared<TimedAudioOutput::Log>())
        , m_speech(std::make_unique<EspeakSpeech>(
                  EspeakSpeech::Options{QString(), TimedAudioOutput::factory(output, m_log)}))
    {
        m_log->firstSamples = [this](qint64 atNs) {
            m_firstSamplesNs = atNs;
        };
    }

    bool ready() const
    {
        // The result of the wait can be dropped: after a timeout the state is still Starting,
        // which the next line turns into false, just as it does for a failed start.
        EventWait::until([&] { return m_speech->state() != State::Starting; }, waitMs);
        return m_speech->state() == State::Idle;
    }
    SpeechFault fault() const { return m_speech->fault(); }

    // Speaks the text; the figures are speak()'s own time and the time to the first samples.
    std::optional<std::pair<double, double>> speak(const QString &text)
    {
        // Zero means that no samples have arrived yet. It has to be set before the call, or a time
        // noted during speak() would be wiped and the wait below would run to its timeout.
        m_firstSamplesNs = 0;
        const qint64 calledNs = BenchClock::nowNs();
        m_speech->speak(text);
        const qint64 returnedNs = BenchClock::nowNs();
        if (!EventWait::until([&] { return m_firstSamplesNs != 0; }, waitMs))
            return std::nullopt;
        // Both durations start at the same stamp, so the second includes the first: a call at 0 ms
        // that returns at 0.2 ms with samples at 30 ms gives 0.2 and 30.
        return std::make_pair(BenchClock::msBetween(calledNs, returnedNs),
                              BenchClock::msBetween(calledNs, m_firstSamplesNs));
    }

    // How long each start() of the output took.
    Samples outputStartMs() const
    {
        Samples starts;
        for (const TimedAudioOutput::Segment &segment : m_log->segments())
            starts.add(BenchClock::msBetween(segment.startedNs, segment.startReturnedNs));
        return starts;
    }

    // Replaces the text being read with an empty one and waits for Idle, so that the next speak()
    // is measured from silence and not as an interruption.
    void silence()
    {
        m_speech->speak(QString());
        EventWait::until([&] { return m_speech->state() == State::Idle; }, waitMs);
        EventWait::spin(30);
    }

private:
    std::shared_ptr<TimedAudioOutput::Log> m_log;
    std::unique_ptr<EspeakSpeech> m_speech;
    std::atomic<qint64> m_firstSamplesNs{0}; // set on the output's thread
};

// Measures each page twice per round: first from silence, then the following page cutting in on
// it. Returns nothing if the voice does not start, which leaves the other measurements to go on.
// Samples that fail to arrive later end the process.
std::optional<FirstSampleFigures> measureBooklet(const AudioOutputFactory &output)
{
    SpeechSession session(output);
    if (!session.ready()) {
        FigureReport::note(QStringLiteral("speech"),
                           QStringLiteral("the speech is unavailable: %1")
                                   .arg(speechFaultReason(session.fault())));
        return std::nullopt;
    }
    FirstSampleFigures figures;
    for (int round = 0; round < rounds; ++round) {
        for (int page = 1; page <= PageTable::pageCount; ++page) {
            const auto fromIdle = session.speak(pageText(page));
            if (!fromIdle)
                qFatal("no samples reached the output");
            figures.speakMs.add(fromIdle->first);
            figures.firstSamplesMs.add(fromIdle->second);
            // Lets the page sound for 150 ms, so that the next call interrupts audio already under
            // way.
            EventWait::spin(150);
            // Another page while this one is being heard, as a click on the index does.
            const int next = page % PageTable::pageCount + 1;
            const auto interrupting = session.speak(pageText(next));
            if (!interrupting)
                qFatal("no samples reached the output");
            // speakMs takes the calls from idle and the interrupting ones together, while the
            // times to first samples are kept apart.
            figures.speakMs.add(interrupting->first);
            figures.interruptingMs.add(interrupting->second);
            session.silence();
        }
    }
    figures.outputStartMs = session.outputStartMs();
    return figures;
}

// The bare engine has no interrupting figure, so both medians of the booklet are set against its
// one median from idle.
void reportFirstSamples(const QString &output, const FirstSampleFigures &booklet,
                        const FirstSampleFigures &floor)
{
    FigureReport::note(QStringLiteral("speak() [%1]").arg(output), booklet.speakMs.summary(unit));
    FigureReport::limit(QStringLiteral("speak() returns [%1] (max)").arg(output),
                        booklet.speakMs.max(), floor.speakMs.max(), unit, 1.0);
    FigureReport::note(QStringLiteral("first samples [%1]").arg(output),
                       booklet.firstSamplesMs.summary(unit));
    FigureReport::compare(QStringLiteral("speak to first samples [%1] (median)").arg(output),
                          booklet.firstSamplesMs.median(), floor.firstSamplesMs.median(), unit,
                          1.2);
    FigureReport::note(QStringLiteral("audio output start() [%1]").arg(output),
                       booklet.outputStartMs.summary(unit));
    FigureReport::note(QStringLiteral("first samples, interrupting [%1]").arg(output),
                       booklet.interruptingMs.summary(unit));
    FigureReport::compare(
            QStringLiteral("speak to first samples, interrupting [%1] (median)").arg(output),
            booklet.interruptingMs.median(), floor.firstSamplesMs.median(), unit, 1.2);
}

// Nothing here keeps hold of the capture, because only the times noted by the wrapper are wanted.
// Real-time pace makes the pages last as they would when heard, so there is still a page to
// interrupt after 150 ms.
std::unique_ptr<AudioOutput> realTimeCapture()
{
    CapturingAudioOutput::Behaviour behaviour;
    behaviour.pace = CapturingAudioOutput::Pace::RealTime;
    return std::make_unique<CapturingAudioOutput>(std::make_shared<CapturingAudioOutput::Capture>(),
                                                  behaviour);
}

std::unique_ptr<AudioOutput> systemSink()
{
    return std::make_unique<SinkAudioOutput>();
}

// Each field is the longest stall of one phase of measureStalls(), in milliseconds.
struct StallFigures
{
    double idleMs = 0; // the book open and silent
    double openingMs = 0; // "Abrir Libro" until the engine is ready
    double readingMs = 0; // pages read to the end, and pages changed while reading
    double changingMs = 0;
};

// True for any state but Speaking, so a voice that has stopped with a fault also ends the wait.
bool waitUntilSilent(const SpeechControl &speech, int timeoutMs)
{
    return EventWait::until([&] { return speech.state() != State::Speaking; }, timeoutMs);
}

// Shows the booklet's cover and waits until it has been painted.
void showCover(Booklet &application)
{
    PaintWaiter cover;
    cover.arm(PaintWaiter::windowNamed(QStringLiteral("frmtapa")));
    application.start();
    if (!cover.wait(waitMs))
        qFatal("the cover was not painted");
}

std::optional<StallFigures> measureStalls(const AudioOutputFactory &output)
{
    Booklet application([output] {
        return new EspeakSpeech(EspeakSpeech::Options{QString(), output});
    });
    showCover(application);
    // The engine is linked here: nothing is prepared ahead.
    EventWait::spin(300);

    StallFigures figures;
    LoopStallMeter meter;
    meter.start();
    BookletClicks::click(control<LabelButton>(*application.cover(), u"lblabrirlibro"));
    BookWindow *book = application.book();
    EventWait::until([&] { return book->speech()->state() != State::Starting; }, waitMs);
    EventWait::spin(200);
    meter.stop();
    figures.openingMs = meter.longestMs();
    if (book->speech()->state() != State::Idle)
        return std::nullopt;

    meter.start();
    EventWait::spin(3000);
    meter.stop();
    figures.idleMs = meter.longestMs();

    BookletClicks::click(control<QCheckBox>(*book, u"chkvoz"));
    meter.start();
    for (int page : {3, 4, 12}) {
        BookletClicks::click(indexEntry(*book, page));
        EventWait::until([&] { return book->speech()->state() == State::Speaking; }, waitMs);
        waitUntilSilent(*book->speech(), 60000);
    }
    meter.stop();
    figures.readingMs = meter.longestMs();
    FigureReport::note(QStringLiteral("loop gaps of 1 ms or more while reading"),
                       meter.gapsOverOneMs().summary(unit));

    meter.start();
    for (int page = 1; page <= PageTable::pageCount; ++page) {
        BookletClicks::click(indexEntry(*book, page));
        EventWait::spin(700);
    }
    waitUntilSilent(*book->speech(), 60000);
    meter.stop();
    figures.changingMs = meter.longestMs();
    return figures;
}

// The private sound server of the benchmark session (bench/session.sh), or 0 without one.
pid_t soundServerPid()
{
    QFile file(qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(file.readAll().trimmed().toInt());
}

struct SilentServerFigures
{
    Samples noticedMs; // SIGSTOP while a page is heard until "Leer" is greyed
    Samples backMs; // SIGCONT until "Leer" can be ticked again
};

std::optional<SilentServerFigures> measureSilentServer()
{
    const pid_t server = soundServerPid();
    if (server <= 0)
        return std::nullopt;
    Booklet application(createDefaultSpeech);
    showCover(application);
    BookletClicks::click(control<LabelButton>(*application.cover(), u"lblabrirlibro"));
    BookWindow *book = application.book();
    const SpeechControl *speech = book->speech();
    EventWait::until([&] { return speech->state() != State::Starting; }, waitMs);
    if (speech->state() != State::Idle)
        return std::nullopt;
    auto *leer = control<QCheckBox>(*book, u"chkvoz");
    BookletClicks::click(leer);
    SilentServerFigures figures;
    for (int round = 0; round < silentServerRounds; ++round) {
        BookletClicks::click(indexEntry(*book, round % PageTable::pageCount + 1));
        if (!EventWait::until([&] { return speech->state() == State::Speaking; }, waitMs))
            qFatal("the page is not read aloud");
        EventWait::spin(500);
        const qint64 stoppedNs = BenchClock::nowNs();
        ::kill(server, SIGSTOP);
        const bool noticed = EventWait::until([&] { return !leer->isEnabled(); }, waitMs);
        const qint64 noticedNs = BenchClock::nowNs();
        ::kill(server, SIGCONT);
        if (!noticed)
            qFatal("a silent server was not noticed within %d ms", waitMs);
        figures.noticedMs.add(BenchClock::msBetween(stoppedNs, noticedNs));
        if (!EventWait::until([&] { return leer->isEnabled(); }, waitMs))
            qFatal("Leer did not come back once the server answered again");
        figures.backMs.add(BenchClock::msBetween(noticedNs, BenchClock::nowNs()));
        EventWait::spin(500);
    }
    return figures;
}

// The same 3000 ms spin as the silent phase but with no book, giving the stall that the loop and
// the machine show by themselves.
double bareLoopStallMs()
{
    LoopStallMeter meter;
    meter.start();
    EventWait::spin(3000);
    meter.stop();
    return meter.longestMs();
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();

    // espeak-ng allows one engine per process: the bare one goes first and is shut down.
    const FirstSampleFigures floor = measureFloor();
    FigureReport::note(QStringLiteral("bare espeak_Synth()"), floor.speakMs.summary(unit));
    FigureReport::note(QStringLiteral("bare first samples"), floor.firstSamplesMs.summary(unit));

    if (const auto capture = measureBooklet(realTimeCapture))
        reportFirstSamples(QStringLiteral("capture"), *capture, floor);
    if (const auto sink = measureBooklet(systemSink))
        reportFirstSamples(QStringLiteral("sink"), *sink, floor);

    const double bareStall = bareLoopStallMs();
    if (const auto stalls = measureStalls(systemSink)) {
        FigureReport::limit(QStringLiteral("longest loop stall, book open and silent"),
                            stalls->idleMs, bareStall, unit, 16);
        FigureReport::limit(QStringLiteral("longest loop stall, opening the book"),
                            stalls->openingMs, bareStall, unit, 16);
        FigureReport::limit(QStringLiteral("longest loop stall, reading pages to the end"),
                            stalls->readingMs, bareStall, unit, 16);
        FigureReport::limit(QStringLiteral("longest loop stall, changing pages while reading"),
                            stalls->changingMs, bareStall, unit, 16);
    } else {
        FigureReport::note(QStringLiteral("loop stall"),
                           QStringLiteral("not measured: the speech is unavailable"));
    }

    if (const auto silent = measureSilentServer()) {
        FigureReport::note(QStringLiteral("silent server noticed"),
                           silent->noticedMs.summary(unit));
        FigureReport::atMost(QStringLiteral("a server that stops answering while reading (SIGSTOP) "
                                            "to Leer greyed (max)"),
                             silent->noticedMs.max(), unit, silentServerNoticedMs);
        FigureReport::note(QStringLiteral("Leer back once the server answers again (SIGCONT to "
                                          "Leer enabled)"),
                           silent->backMs.summary(unit));
    } else {
        FigureReport::note(QStringLiteral("silent server"),
                           QStringLiteral("not measured: no session sound server, or no speech"));
    }
    return 0;
}
