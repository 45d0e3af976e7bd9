// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookWindow.h"
#include "Booklet.h"
#include "CalculatorWindow.h"
#include "CapturingAudioOutput.h"
#include "ClickStorm.h"
#include "CoverWindow.h"
#include "ErrorReportingApplication.h"
#include "EspeakSpeech.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Runs the booklet under a storm of random input and then checks that it shut down completely. The
// seed and length come from the environment or the defaults here, and the storm is started before
// the program's event loop, which returns once the program has ended. Results are checked first
// with the booklet alive, then after its destruction through guarded pointers declared outside its
// block. Last, a second speech engine has to start.
constexpr quint32 defaultSeed = 20240611;
constexpr int defaultActions = 4000;
constexpr int engineStartMs = 60000;

quint32 stormSeed()
{
    bool ok = false;
    // An empty, negative, non-numeric or too large value clears ok and gives the default. Zero is
    // a valid seed, since ok is tested and not the number.
    const quint32 seed = qEnvironmentVariable("HIDRO_STORM_SEED").toUInt(&ok);
    return ok ? seed : defaultSeed;
}

int stormActions()
{
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("HIDRO_STORM_ACTIONS", &ok);
    // A number that parses can still be refused: "-5" and "0" both give 4000 actions.
    return ok && actions > 0 ? actions : defaultActions;
}

// The caller gets an unparented engine. The capture is taken by value, so moving it on leaves the
// test's own pointer usable for the checks after the run.
EspeakSpeech *realSpeech(std::shared_ptr<CapturingAudioOutput::Capture> capture)
{
    // Heard at the sample rate, so that a page takes as long as it would on a sound card.
    CapturingAudioOutput::Behaviour soundCard;
    soundCard.pace = CapturingAudioOutput::Pace::RealTime;
    return new EspeakSpeech(
            {QString(), CapturingAudioOutput::factory(std::move(capture), soundCard)});
}

QByteArray summary(const ClickStorm::Tally &tally, qint64 ms, quint32 seed)
{
    // Each arg call fills the lowest placeholder left, so the calls must stay in the order of the
    // numbers %1 to %13.
    return QStringLiteral("seed %1: %2 actions in %3 ms (%4 clicks, %5 double clicks, %6 presses, "
                          "%7 releases, %8 moves, %9 keys, %10 reading bursts with %11 page "
                          "changes while speaking, %12 calculator closes, %13 answers to menus "
                          "and drags)")
            .arg(seed)
            .arg(tally.actions)
            .arg(ms)
            .arg(tally.clicks)
            .arg(tally.doubleClicks)
            .arg(tally.presses)
            .arg(tally.releases)
            .arg(tally.moves)
            .arg(tally.keys)
            .arg(tally.readingBursts)
            .arg(tally.pageChangesWhileSpeaking)
            .arg(tally.calculatorCloses)
            .arg(tally.innerLoopActions)
            .toUtf8();
}

} // namespace

// Thousands of random clicks, presses, releases, moves and keys on the running booklet, with the
// real speech engine; HIDRO_STORM_SEED replays a run, HIDRO_STORM_ACTIONS sets its length.
class TestClickStorm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stormEndsCleanlyAtSalir();
};

void TestClickStorm::initTestCase()
{
    // Set before any window exists, so text and number formats do not depend on the machine's
    // locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Lets queued signals and variants carry the speech state.
    qRegisterMetaType<SpeechControl::State>();
}

void TestClickStorm::stormEndsCleanlyAtSalir()
{
    const quint32 seed = stormSeed();
    const int actions = stormActions();
    qInfo("Click storm with seed %u and %d actions (HIDRO_STORM_SEED, HIDRO_STORM_ACTIONS)", seed,
          actions);
    const auto capture = std::make_shared<CapturingAudioOutput::Capture>();
    // Guarded pointers turn null when their object is destroyed; declared outside the block, they
    // can be read after the booklet is gone.
    QPointer<SpeechControl> speech;
    QPointer<QWidget> cover;
    QPointer<QWidget> book;
    QPointer<QWidget> calculator;
    {
        // The function writes to speech and capture by reference, so both are declared before the
        // booklet and outlive it.
        Booklet application([&] {
            EspeakSpeech *engine = realSpeech(capture);
            speech = engine;
            return engine;
        });
        QSignalSpy ended(&application, &Booklet::ended);
        // Declared after the booklet it refers to, and so destroyed before it.
        ClickStorm storm(application, seed, actions);
        // Has to come before run, which blocks until the program ends; the storm acts from inside
        // that event loop.
        storm.start();
        QElapsedTimer clock;
        clock.start();
        const int status = application.run();
        const qint64 ms = clock.elapsed();

        // Comes first because a failed check leaves the function, and the storm's own message says
        // more than a wrong status would.
        QVERIFY2(storm.failure().isEmpty(), qPrintable(storm.failure()));
        QVERIFY(storm.isFinished());
        qInfo("%s", summary(storm.tally(), ms, seed).constData());
        QCOMPARE(status, 0);
        QCOMPARE(ended.size(), 1);
        QVERIFY(application.hasEnded());
        // The storm reached what it is about.
        QVERIFY2(storm.tally().pageChangesWhileSpeaking > 0, "no page was changed while speaking");
        QVERIFY2(storm.tally().salirWhileSpeaking, "\"Salir\" was not clicked while speaking");
        QVERIFY(capture->starts > 0);

        cover = application.cover();
        book = application.book();
        calculator = application.calculator();
        for (QWidget *window : {cover.data(), book.data(), calculator.data()}) {
            // The calculator is null if it is not loaded at the end, so null pointers are passed
            // over.
            if (window)
                QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }
    // Checked before deferred deletions are flushed: a window merely queued with deleteLater would
    // still be non-null here.
    QVERIFY(cover.isNull());
    QVERIFY(book.isNull());
    QVERIFY(calculator.isNull());
    QVERIFY(speech.isNull());
    // No event loop is running now, so pending deletions are carried out by hand, for all
    // receivers, before the remaining windows are examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());

    // The engine was shut down: a new speech control can take it.
    EspeakSpeech again({QString(), CapturingAudioOutput::factory(capture)});
    // Processes events until the engine leaves Starting, for at most 60 seconds. The comparison
    // after it then tells Idle from Unavailable.
    QVERIFY(QTest::qWaitFor([&] { return again.state() != SpeechControl::State::Starting; },
                            engineStartMs));
    QCOMPARE(again.state(), SpeechControl::State::Idle);
}

int main(int argc, char *argv[])
{
    // The application object the program itself runs with: a failure in a handler shows the
    // error report, which the storm counts as a fault.
    ErrorReportingApplication application(argc, argv);
    TestClickStorm test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clickstorm.moc"
