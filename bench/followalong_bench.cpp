// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// The follow-along offset: pages are read aloud in the book window through the real audio
// output into the null sink "bench", whose monitor is recorded in this process. Each highlight
// (the moment wordReached is emitted) is compared with the moment its word is heard:
//  - every word: where the utterance is heard in the recording (found by matching the samples
//    written to the output against the recording) plus the word's place in the utterance, as
//    espeak-ng reported it in this very reading (its timing varies from one synthesis to the
//    next by tens of milliseconds);
//  - words after a pause: the sound onset found in the recording itself.
// A positive offset means the highlight comes after the word is heard.
//
// Usage: bench_followalong [-v] [page ...]   (pages 1 to 12; a few long pages by default;
//        -v prints every word)

#include "support/BenchClock.h"
#include "support/BookletClicks.h"
#include "support/EspeakEventTap.h"
#include "support/EventWait.h"
#include "support/FigureReport.h"
#include "support/PaintWaiter.h"
#include "support/PcmAnalysis.h"
#include "support/PulseMonitorRecorder.h"
#include "support/Samples.h"
#include "support/TimedAudioOutput.h"
#include "support/WordSchedule.h"

#include "BookControls.h"
#include "Booklet.h"
#include "CoverWindow.h"
#include "ErrorReportingApplication.h"
#include "EspeakSpeech.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "PageTextBox.h"
#include "ProgramIdentity.h"
#include "SinkAudioOutput.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int monitorSettleMs = 3000;

using State = SpeechControl::State;

constexpr int waitMs = 20000;
constexpr int pageLimitMs = 120000;
constexpr int recordingRate = 22050;
constexpr int fragmentMs = 10;
constexpr int soundThreshold = 200; // of 32767: well above the resampler's ripple in a pause
constexpr int pauseMs = 120; // silence before an onset that counts as a pause
constexpr int windowMs = 500; // stretch of the utterance matched against the recording at once
constexpr int lagSearchMs = 100;
// Voiced speech matches itself a few pitch periods away as well, less closely: a stretch that
// matches less than this is placed by its neighbours instead.
constexpr double trustedMatch = 0.9;
constexpr int nearestWordMs = 80; // onsets farther from any word start are inside a word
constexpr double offsetGoalMs = 60;

bool verbose = false;

const QByteArray monitorDevice = QByteArrayLiteral("bench.monitor");

struct Highlight
{
    qint64 atNs = 0;
    int position = 0;
    int length = 0;
};

struct PageRun
{
    int page = 0;
    QString text;
    WordSchedule schedule;
    QList<Highlight> highlights;
    int segment = -1; // the output segment this page was played in
};

// The text exactly as the book window hands it to the speech: read back from a text box.

qint64 msToSamples(double ms, int rate)
{
    return qint64(std::llround(ms * rate / 1000.0));
}

double samplesToMs(qint64 samples, int rate)
{
    return double(samples) * 1000.0 / rate;
}

// How one utterance's samples line up with the recording, stretch by stretch.
class Alignment
{
public:
    Alignment(const QByteArray &utterance, const QByteArray &recording, qint64 expectedStart,
              int rate)
        : m_rate(rate)
    {
        const qint64 firstInUtterance = PcmAnalysis::firstSound(utterance, 0, soundThreshold);
        const qint64 firstInRecording = PcmAnalysis::firstSound(
                recording, expectedStart - msToSamples(50, rate), soundThreshold);
        if (firstInUtterance < 0 || firstInRecording < 0)
            return;
        qint64 lag = firstInRecording - firstInUtterance;
        const qint64 window = msToSamples(windowMs, rate);
        for (qint64 from = 0; from < PcmAnalysis::sampleCount(utterance); from += window) {
            if (PcmAnalysis::peak(utterance, from, window) < soundThreshold * 10)
                continue;
            const PcmAnalysis::Match match = PcmAnalysis::bestLag(
                    utterance, from, window, recording, lag, msToSamples(lagSearchMs, rate));
            if (match.correlation < trustedMatch) {
                ++m_untrusted;
                continue;
            }
            lag = match.lag;
            m_windows.append({from, match});
        }
    }

    int untrustedWindows() const { return m_untrusted; }

    bool isValid() const { return !m_windows.isEmpty(); }

    // The recording index at which this sample of the utterance was heard.
    qint64 heardAt(qint64 utteranceSample) const
    {
        qint64 lag = m_windows.constFirst().match.lag;
        for (const Window &window : m_windows) {
            if (window.from > utteranceSample)
                break;
            lag = window.match.lag;
        }
        return utteranceSample + lag;
    }

    qint64 utteranceSampleAt(qint64 recordingSample) const
    {
        qint64 sample = recordingSample - m_windows.constFirst().match.lag;
        for (const Window &window : m_windows) {
            if (window.from + window.match.lag > recordingSample)
                break;
            sample = recordingSample - window.match.lag;
        }
        return sample;
    }

    Samples correlations() const
    {
        Samples values;
        for (const Window &window : m_windows)
            values.add(window.match.correlation);
        return values;
    }

    void printLagChanges() const
    {
        qint64 lag = m_windows.constFirst().match.lag;
        for (const Window &window : m_windows) {
            if (std::abs(window.match.lag - lag) >= msToSamples(1, m_rate))
                std::printf("  lag changes by %.1f ms at %.0f ms of the utterance (match %.3f)\n",
                            samplesToMs(window.match.lag - lag, m_rate),
                            samplesToMs(window.from, m_rate), window.match.correlation);
            lag = window.match.lag;
        }
    }

    // How far the lag moved during the utterance: the output ran dry or skipped.
    double lagDriftMs() const
    {
        qint64 least = m_windows.constFirst().match.lag;
        qint64 most = least;
        for (const Window &window : m_windows) {
            least = std::min(least, window.match.lag);
            most = std::max(most, window.match.lag);
        }
        return samplesToMs(most - least, m_rate);
    }

private:
    struct Window
    {
        qint64 from = 0;
        PcmAnalysis::Match match;
    };

    int m_rate = 0;
    QList<Window> m_windows;
    int m_untrusted = 0;
};

struct Offsets
{
    Samples everyWord;
    Samples afterPause;
    Samples espeakPlacement; // word's place in the utterance minus its onset after a pause
    int unmatched = 0;
};

void printWord(const PageRun &run, const WordSchedule::Word &word, double highlightMs,
               double heardMs, const char *kind)
{
    if (!verbose)
        return;
    std::printf("  page %2d %-6s %-18s audio %6d ms  highlight %9.1f  heard %9.1f  offset %7.1f\n",
                run.page, kind, qPrintable(run.text.mid(word.position, word.length)), word.audioMs,
                highlightMs, heardMs, highlightMs - heardMs);
}

void analysePage(const PageRun &run, const TimedAudioOutput::Segment &segment,
                 const PulseMonitorRecorder &recorder, Offsets &offsets)
{
    const int rate = segment.sampleRate;
    if (rate != recorder.sampleRate())
        qFatal("the recording and the speech differ in sample rate");
    const auto recordingMs = [&](qint64 recordingSample) {
        return BenchClock::msBetween(0, recorder.firstSampleNsNear(recordingSample))
               + samplesToMs(recordingSample, rate);
    };
    const qint64 expectedStart = recorder.sampleAt(segment.takes.constFirst().atNs);
    const Alignment alignment(segment.samples, recorder.samples(), expectedStart, rate);
    if (!alignment.isValid()) {
        FigureReport::note(QStringLiteral("page %1").arg(run.page),
                           QStringLiteral("its speech was not found in the recording"));
        return;
    }

    if (verbose)
        alignment.printLagChanges();
    Samples pageOffsets;
    for (const Highlight &highlight : run.highlights) {
        const std::optional<WordSchedule::Word> word = run.schedule.wordAt(highlight.position);
        if (!word) {
            ++offsets.unmatched;
            continue;
        }
        const qint64 heard = alignment.heardAt(msToSamples(word->audioMs, rate));
        const double highlightMs = BenchClock::msBetween(segment.startedNs, highlight.atNs);
        const double heardMs = recordingMs(heard) - BenchClock::msBetween(0, segment.startedNs);
        pageOffsets.add(highlightMs - heardMs);
        printWord(run, *word, highlightMs, heardMs, "word");
    }
    offsets.everyWord.add(pageOffsets);

    // From before the utterance, so that its first word counts as one after a pause.
    const qint64 from = alignment.heardAt(0) - msToSamples(pauseMs * 3, rate);
    const qint64 to = alignment.heardAt(PcmAnalysis::sampleCount(segment.samples));
    Samples pauseOffsets;
    for (const qint64 onset : PcmAnalysis::onsetsAfterSilence(
                 recorder.samples(), from, to, msToSamples(pauseMs, rate), soundThreshold)) {
        const double onsetInUtteranceMs = samplesToMs(alignment.utteranceSampleAt(onset), rate);
        const WordSchedule::Word *nearest = nullptr;
        for (const WordSchedule::Word &word : run.schedule.words()) {
            if (!nearest
                || std::abs(word.audioMs - onsetInUtteranceMs)
                           < std::abs(nearest->audioMs - onsetInUtteranceMs))
                nearest = &word;
        }
        if (!nearest || std::abs(nearest->audioMs - onsetInUtteranceMs) > nearestWordMs)
            continue;
        for (const Highlight &highlight : run.highlights) {
            if (highlight.position != nearest->position)
                continue;
            const double highlightMs = BenchClock::msBetween(segment.startedNs, highlight.atNs);
            const double heardMs = recordingMs(onset) - BenchClock::msBetween(0, segment.startedNs);
            pauseOffsets.add(highlightMs - heardMs);
            printWord(run, *nearest, highlightMs, heardMs, "pause");
            offsets.espeakPlacement.add(nearest->audioMs - onsetInUtteranceMs);
        }
    }
    offsets.afterPause.add(pauseOffsets);

    FigureReport::note(QStringLiteral("page %1").arg(run.page),
                       QStringLiteral("%1 words highlighted of %2; every word %3; after a pause "
                                      "%4; match %5 (%7 stretches left out), lag drift %6 ms")
                               .arg(run.highlights.size())
                               .arg(run.schedule.words().size())
                               .arg(pageOffsets.summary(QStringLiteral("ms")),
                                    pauseOffsets.summary(QStringLiteral("ms")),
                                    alignment.correlations().summary(QString()))
                               .arg(alignment.lagDriftMs(), 0, 'f', 1)
                               .arg(alignment.untrustedWindows()));
}

void reportOffsets(const QString &title, const Samples &offsets)
{
    if (offsets.isEmpty())
        return;
    int within = 0;
    for (const double offset : offsets.values())
        within += std::abs(offset) <= offsetGoalMs ? 1 : 0;
    FigureReport::note(title, QStringLiteral("%1; %2 of %3 within +-%4 ms")
                                      .arg(offsets.summary(QStringLiteral("ms")))
                                      .arg(within)
                                      .arg(offsets.count())
                                      .arg(offsetGoalMs));
    FigureReport::within(title + QStringLiteral(" (mean)"), offsets.mean(), QStringLiteral("ms"),
                         offsetGoalMs);
    FigureReport::within(title + QStringLiteral(" (median)"), offsets.median(),
                         QStringLiteral("ms"), offsetGoalMs);
    FigureReport::within(title + QStringLiteral(" (worst)"), offsets.worst(), QStringLiteral("ms"),
                         offsetGoalMs);
}

QList<int> pagesToRead(const QStringList &arguments)
{
    QList<int> pages;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1StringView("-v"))
            verbose = true;
        bool ok = false;
        const int page = argument.toInt(&ok);
        if (ok && page >= 1 && page <= PageTable::pageCount)
            pages.append(page);
    }
    return pages.isEmpty() ? QList<int>{2, 5, 9} : pages;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();

    QList<PageRun> runs;
    for (const int page : pagesToRead(QCoreApplication::arguments()))
        runs.append({page, PageTable::entry(page).text, {}, {}, -1});

    PulseMonitorRecorder recorder;
    if (!recorder.start(monitorDevice, recordingRate, fragmentMs)) {
        std::fprintf(stderr, "no audio source %s: the null sink \"bench\" (see session.sh)\n",
                     monitorDevice.constData());
        return 1;
    }
    // The sink plays late for a second or two after its monitor is first recorded: a page read
    // then starts some 0.6-0.9 s late.
    EventWait::spin(monitorSettleMs);

    const auto log = std::make_shared<TimedAudioOutput::Log>();
    log->keepSamples = true;
    const AudioOutputFactory sink
            = TimedAudioOutput::factory([] { return std::make_unique<SinkAudioOutput>(); }, log);
    Booklet application([sink] {
        return new EspeakSpeech(EspeakSpeech::Options{QString(), sink});
    });
    PaintWaiter cover;
    cover.arm(PaintWaiter::windowNamed(QStringLiteral("frmtapa")));
    application.start();
    if (!cover.wait(waitMs))
        qFatal("the cover was not painted");
    BookletClicks::click(control<LabelButton>(*application.cover(), u"lblabrirlibro"));
    BookWindow *book = application.book();
    const SpeechControl *speech = book->speech();
    EventWait::until([&] { return speech->state() != State::Starting; }, waitMs);
    if (speech->state() != State::Idle) {
        std::fprintf(stderr, "the speech is unavailable: %s\n",
                     qPrintable(speech->unavailableReason()));
        return 1;
    }
    if (!EspeakEventTap::isInstalled())
        qFatal("the engine's word events cannot be seen");
    BookletClicks::click(control<QCheckBox>(*book, u"chkvoz"));

    QList<Highlight> highlights;
    QObject::connect(speech, &SpeechControl::wordReached, [&](int position, int length) {
        highlights.append({BenchClock::nowNs(), position, length});
    });
    for (PageRun &run : runs) {
        highlights.clear();
        const qsizetype segmentsBefore = log->segments().size();
        BookletClicks::click(indexEntry(*book, run.page));
        // The box shows the page with no-break spaces and word joiners in its formulas; what it
        // hands the voice, and the words' positions, are of the text as written.
        if (control<PageTextBox>(*book, u"txttexto")->writtenText() != run.text)
            qFatal("page %d is spoken from another text", run.page);
        EventWait::until([&] { return speech->state() == State::Speaking; }, waitMs);
        EventWait::until([&] { return speech->state() != State::Speaking; }, pageLimitMs);
        run.highlights = highlights;
        run.schedule = WordSchedule(run.text,
                                    EspeakEventTap::wordsOf(EspeakEventTap::latestUtterance()));
        const QList<TimedAudioOutput::Segment> segments = log->segments();
        for (qsizetype i = segmentsBefore; i < segments.size() && run.segment < 0; ++i) {
            if (!segments.at(i).takes.isEmpty())
                run.segment = int(i);
        }
        EventWait::spin(500);
    }
    recorder.stop();

    FigureReport::note(QStringLiteral("recording"),
                       QStringLiteral("%1 s, handed out %2 ms before it was played (median), "
                                      "drifting %3 ms from its start to its end")
                               .arg(double(recorder.sampleCount()) / recordingRate, 0, 'f', 1)
                               .arg(recorder.medianLeadMs(), 0, 'f', 1)
                               .arg(recorder.driftMs(), 0, 'f', 1));
    Offsets offsets;
    const QList<TimedAudioOutput::Segment> segments = log->segments();
    for (const PageRun &run : runs) {
        if (run.segment < 0) {
            FigureReport::note(QStringLiteral("page %1").arg(run.page),
                               QStringLiteral("nothing was played"));
            continue;
        }
        analysePage(run, segments.at(run.segment), recorder, offsets);
    }
    if (offsets.unmatched > 0)
        FigureReport::note(QStringLiteral("highlights"),
                           QStringLiteral("%1 highlights of words not in the schedule")
                                   .arg(offsets.unmatched));
    reportOffsets(QStringLiteral("highlight offset, every word"), offsets.everyWord);
    reportOffsets(QStringLiteral("highlight offset, words after a pause"), offsets.afterPause);
    FigureReport::note(QStringLiteral("espeak-ng word place minus onset after a pause"),
                       offsets.espeakPlacement.summary(QStringLiteral("ms")));
    return 0;
}
