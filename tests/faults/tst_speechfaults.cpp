// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "CapturingAudioOutput.h"
#include "Clicks.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "EspeakSpeech.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "SpeechFault.h"
#include "VoiceDataCopy.h"
#include "VoiceView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using State = SpeechControl::State;

namespace {

// Generous: under valgrind the engine starts tens of times slower.
constexpr int engineWaitMs = 120000;

// No socket exists at this path, so connecting fails at once. main() puts it in PULSE_SERVER and
// initTestCase() checks that it is still there.
const char noSoundServer[] = "unix:/nonexistent/hidrostatica-faults/native";

// How the speech control is made to fail when the book window loads.
enum class Provocation {
    OutputFactoryGivesNone,
    NoSoundServer,
    EmptyDataFolder,
    DataWithoutSpanish,
    DataCutShortThroughEnvironment, // ESPEAK_DATA_PATH names data whose files are cut short
    EngineHeldElsewhere,
};

// Only the factory keeps the capture, so this suits tests that need a working output but do not
// look at what it played.
AudioOutputFactory capturing()
{
    return CapturingAudioOutput::factory(std::make_shared<CapturingAudioOutput::Capture>());
}

// espeak-ng's own data with every language but English taken out.
bool makeDataWithoutSpanish(const QString &folder)
{
    const QDir installed(QStringLiteral(ESPEAK_NG_DATA_DIR));
    const QDir data(folder);
    // mkpath() creates the data folder itself along with "lang" below it.
    if (!installed.exists() || !data.mkpath(QStringLiteral("lang")))
        return false;
    const QStringList entries
            = installed.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // "lang" and the dictionaries hold what belongs to single languages. Both are skipped
        // here, and only the English dictionary and the language group with the English voices are
        // linked back below.
        if (entry == QStringLiteral("lang") || entry.endsWith(QStringLiteral("_dict")))
            continue;
        // link() fails if the name already exists, so the folder has to be fresh. Only one row
        // uses it.
        if (!QFile::link(installed.filePath(entry), data.filePath(entry)))
            return false;
    }
    return QFile::link(installed.filePath(QStringLiteral("en_dict")),
                       data.filePath(QStringLiteral("en_dict")))
           && QFile::link(installed.filePath(QStringLiteral("lang/gmw")),
                          data.filePath(QStringLiteral("lang/gmw")));
}

// Runs the event loop while it waits, so queued state changes can arrive. It returns at once if
// the state is already there, so it cannot tell a new arrival from an old one.
bool waitForState(const SpeechControl &speech, State state)
{
    return QTest::qWaitFor([&] { return speech.state() == state; }, engineWaitMs);
}

// Puts title, page label and text in one string, built the same way as in page(), so one
// comparison covers the whole page.
QString shownPage(const BookControls &book)
{
    return book.lbltitulo->text() + QLatin1Char('|') + book.lblpagina->text() + QLatin1Char('|')
           + book.txttexto->writtenText();
}

QString page(int number)
{
    const PageEntry &entry = PageTable::entry(number);
    return entry.title + QLatin1Char('|') + entry.pageLabel + QLatin1Char('|') + entry.text;
}

} // namespace

// Lets the enum travel through the test data columns and QFETCH. The macro has to stand outside
// any namespace, although the enum is inside one.
Q_DECLARE_METATYPE(Provocation)
Q_DECLARE_METATYPE(SpeechFault)

// The book window with the real speech engine when speech cannot work: the booklet goes on,
// "Leer" is disabled and says why in Spanish, the voice rectangle shows speech unavailable.
class TestSpeechFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void bookWorksWhenSpeechCannotStart_data();
    void bookWorksWhenSpeechCannotStart();
    void outputBreakingDownWhileSpeakingDisablesLeer();
    void voiceComesBackWithAPageOnceTheOutputWorksAgain();
    void clickOnTheVoiceSilencesTheReading();
    void bookletRunsToSalirWithoutVoiceData();

private:
    // Returns null when the provocation itself could not be set up, so a test can tell that from
    // speech failing as intended.
    std::unique_ptr<EspeakSpeech> failingSpeech(Provocation provocation);

    QTemporaryDir m_emptyFolder;
    QTemporaryDir m_partialData;
    QTemporaryDir m_cutData;
    std::unique_ptr<EspeakSpeech> m_holder; // keeps the engine busy for EngineHeldElsewhere
};

void TestSpeechFaults::initTestCase()
{
    // Fixes the default locale, so texts and numbers do not depend on the settings of the machine.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    qRegisterMetaType<SpeechControl::State>();
    QVERIFY(m_emptyFolder.isValid());
    QVERIFY(m_partialData.isValid());
    QVERIFY(m_cutData.isValid());
    // With another value a real sound server might answer, and the row that needs none would not
    // fail as it should.
    QCOMPARE(qgetenv("PULSE_SERVER"), QByteArray(noSoundServer));
}

void TestSpeechFaults::cleanup()
{
    // The engine serves one control at a time, so a holder left over would make the next test fail
    // with EngineInUse.
    m_holder.reset();
    // Runs after every row, also one that failed, so the cut data cannot reach controls built
    // later in this process.
    qunsetenv("ESPEAK_DATA_PATH");
}

std::unique_ptr<EspeakSpeech> TestSpeechFaults::failingSpeech(Provocation provocation)
{
    switch (provocation) {
    case Provocation::OutputFactoryGivesNone:
        return std::make_unique<EspeakSpeech>(
                EspeakSpeech::Options{QString(), [] {
                                          // A null pointer where the control expects an output.
                                          return std::unique_ptr<AudioOutput>();
                                      }});
    case Provocation::NoSoundServer:
        // Fails because of the PULSE_SERVER set in main(). This is the only case that goes through
        // the system's sound output.
        return std::make_unique<EspeakSpeech>(); // the system's sound output
    case Provocation::EmptyDataFolder:
        return std::make_unique<EspeakSpeech>(
                EspeakSpeech::Options{m_emptyFolder.path(), capturing()});
    case Provocation::DataWithoutSpanish: {
        const QString data = m_partialData.filePath(QStringLiteral("espeak-ng-data"));
        if (!makeDataWithoutSpanish(data))
            return nullptr;
        return std::make_unique<EspeakSpeech>(EspeakSpeech::Options{data, capturing()});
    }
    case Provocation::DataCutShortThroughEnvironment: {
        const QStringList cut{QStringLiteral("phontab"), QStringLiteral("phonindex"),
                              QStringLiteral("phondata"), QStringLiteral("intonations"),
                              QStringLiteral("es_dict")};
        // The files are listed by name: the phoneme data the engine loads for any language, and
        // the Spanish dictionary.
        if (!VoiceDataCopy::make(m_cutData.filePath(QStringLiteral("espeak-ng-data")), cut, 100))
            return nullptr;
        // Names the folder that contains "espeak-ng-data", not that folder itself, unlike the path
        // given in the options above. It must be set before the control is built.
        qputenv("ESPEAK_DATA_PATH", QFile::encodeName(m_cutData.path()));
        return std::make_unique<EspeakSpeech>(EspeakSpeech::Options{QString(), capturing()});
    }
    case Provocation::EngineHeldElsewhere:
        m_holder = std::make_unique<EspeakSpeech>(EspeakSpeech::Options{QString(), capturing()});
        // The first control must have the engine before the second is built, or it would be open
        // which of the two gets EngineInUse.
        if (!waitForState(*m_holder, State::Idle))
            return nullptr;
        // The holder is a member, so it keeps the engine after this function returns and until
        // cleanup().
        return std::make_unique<EspeakSpeech>(EspeakSpeech::Options{QString(), capturing()});
    }
    // Every enumerator returns above, so this is reached only by a value outside the enum.
    return nullptr;
}

void TestSpeechFaults::bookWorksWhenSpeechCannotStart_data()
{
    QTest::addColumn<Provocation>("provocation");
    QTest::addColumn<SpeechFault>("fault");

    QTest::newRow("output factory gives none")
            << Provocation::OutputFactoryGivesNone << SpeechFault::NoAudioOutput;
    QTest::newRow("no sound server") << Provocation::NoSoundServer << SpeechFault::NoAudioOutput;
    QTest::newRow("empty voice data folder")
            << Provocation::EmptyDataFolder << SpeechFault::NoVoiceData;
    QTest::newRow("voice data without Spanish")
            << Provocation::DataWithoutSpanish << SpeechFault::NoSpanishVoice;
    QTest::newRow("voice data cut short, through ESPEAK_DATA_PATH")
            << Provocation::DataCutShortThroughEnvironment << SpeechFault::DamagedVoiceData;
    QTest::newRow("engine held by another control")
            << Provocation::EngineHeldElsewhere << SpeechFault::EngineInUse;
}

void TestSpeechFaults::bookWorksWhenSpeechCannotStart()
{
    QFETCH(Provocation, provocation);
    QFETCH(SpeechFault, fault);
    std::unique_ptr<EspeakSpeech> speech = failingSpeech(provocation);
    QVERIFY(speech);
    // release() hands the control to the window, so the plain pointer is taken first to read state
    // and fault later.
    EspeakSpeech *engine = speech.get();
    BookWindow book(speech.release());
    book.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    const BookControls ui(book);

    QVERIFY(waitForState(*engine, State::Unavailable));
    QCOMPARE(engine->fault(), fault);
    QVERIFY(!ui.chkvoz->isEnabled());
    QCOMPARE(ui.chkvoz->toolTip(), speechFaultReason(fault));
    // Checks the Spanish wording by itself, since the comparison above would also pass if
    // speechFaultReason() gave an empty text.
    QVERIFY(ui.chkvoz->toolTip().startsWith(QStringLiteral("Lectura en voz alta no disponible: ")));
    QCOMPARE(ui.voz->state(), VoiceView::State::Unavailable);

    // Clicking the disabled "Leer" changes nothing; the pages still show.
    Clicks::click(ui.chkvoz);
    QVERIFY(!ui.chkvoz->isChecked());
    Clicks::click(ui.lblprincipiodearquimides);
    QCOMPARE(shownPage(ui), page(9));
    Clicks::doubleClick(ui.lblautores);
    QCOMPARE(shownPage(ui), page(12));
    // Turning pages while "Leer" is unchecked must leave the control as it was.
    QCOMPARE(engine->state(), State::Unavailable);
}

void TestSpeechFaults::outputBreakingDownWhileSpeakingDisablesLeer()
{
    const auto capture = std::make_shared<CapturingAudioOutput::Capture>();
    CapturingAudioOutput::Behaviour breaksDown;
    // At real-time pace the failure falls in the middle of the reading. At 22050 samples of two
    // bytes a second, 8000 bytes last about 0.18 seconds.
    breaksDown.pace = CapturingAudioOutput::Pace::RealTime;
    breaksDown.failsAfterBytes = 8000;
    auto *engine
            = new EspeakSpeech({QString(), CapturingAudioOutput::factory(capture, breaksDown)});
    BookWindow book(engine);
    book.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    const BookControls ui(book);
    // Speech has to work first, so that what follows is a breakdown and not a failure to start.
    QVERIFY(waitForState(*engine, State::Idle));
    QVERIFY(ui.chkvoz->isEnabled());

    Clicks::click(ui.chkvoz);
    QVERIFY(ui.chkvoz->isChecked());
    // "Densidad": no clause of it ends in a plural, which espeak-ng 1.51 reads past (see
    // tests/leaks/tst_spokenpages.cpp).
    Clicks::click(ui.lbldensidad);
    QVERIFY(waitForState(*engine, State::Unavailable));
    // An output that fails once it is playing gives AudioFailed, where one that was never there
    // gives NoAudioOutput.
    QCOMPARE(engine->fault(), SpeechFault::AudioFailed);
    QVERIFY(!ui.chkvoz->isEnabled());
    QCOMPARE(ui.chkvoz->toolTip(), speechFaultReason(SpeechFault::AudioFailed));
    QCOMPARE(ui.voz->state(), VoiceView::State::Unavailable);
    QVERIFY(ui.txttexto->extraSelections().isEmpty()); // no word is marked as being heard

    Clicks::click(ui.lblpascal);
    QCOMPARE(shownPage(ui), page(10));
}

namespace {

// An output that behaves differently from one connection to the next, as a sound server that
// goes away and comes back.
struct ChangingOutputs
{
    // Shared with the outputs the factory makes, so the test can read what was played while the
    // engine is still running.
    std::shared_ptr<CapturingAudioOutput::Capture> capture
            = std::make_shared<CapturingAudioOutput::Capture>();
    // For the output's connections from now on.
    std::shared_ptr<CapturingAudioOutput::Behaviour> nextBehaviour
            = std::make_shared<CapturingAudioOutput::Behaviour>();
    // Refers to the object the factory also holds. Assigning to next changes that object in place,
    // so the engine's later connections see it without a new factory. It must be declared after
    // nextBehaviour, which it is initialised from.
    CapturingAudioOutput::Behaviour &next = *nextBehaviour;

    AudioOutputFactory factory() { return CapturingAudioOutput::factory(capture, nextBehaviour); }

    // Counts the last segment alone, so the number starts again from a low value when a new one
    // begins.
    qsizetype playedBytes() const
    {
        return capture->segments.isEmpty() ? 0 : capture->segments.last().size();
    }
};

CapturingAudioOutput::Behaviour realTime()
{
    CapturingAudioOutput::Behaviour behaviour;
    behaviour.pace = CapturingAudioOutput::Pace::RealTime;
    return behaviour;
}

} // namespace

void TestSpeechFaults::voiceComesBackWithAPageOnceTheOutputWorksAgain()
{
    ChangingOutputs outputs;
    outputs.next = realTime();
    // Must follow the assignment above, which replaces the whole behaviour and would wipe out this
    // limit.
    outputs.next.failsAfterBytes = 8000;
    auto *engine = new EspeakSpeech({QString(), outputs.factory()});
    BookWindow book(engine);
    book.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    const BookControls ui(book);
    QVERIFY(waitForState(*engine, State::Idle));
    Clicks::click(ui.chkvoz);
    Clicks::click(ui.lbldensidad);
    QVERIFY(waitForState(*engine, State::Unavailable));
    QVERIFY(!ui.chkvoz->isEnabled());

    // Still no output: the next page is shown, "Leer" stays disabled with its reason.
    outputs.next.refusesStart = true;
    Clicks::click(ui.lblpascal);
    QCOMPARE(shownPage(ui), page(10));
    // Read right after the click: the new try is refused at once, and the fault stays AudioFailed
    // instead of changing to another reason.
    QCOMPARE(engine->state(), State::Unavailable);
    QVERIFY(!ui.chkvoz->isEnabled());
    QCOMPARE(ui.chkvoz->toolTip(), speechFaultReason(SpeechFault::AudioFailed));
    QCOMPARE(ui.voz->toolTip(), speechFaultReason(SpeechFault::AudioFailed));

    // The output works again: the next page brings "Leer" back, still checked, and is heard.
    outputs.next = realTime();
    // Counted before the click, so the wait below can only be met by a segment that the new page
    // started.
    const qsizetype segments = outputs.capture->segments.size();
    Clicks::click(ui.lblfluidos);
    QCOMPARE(shownPage(ui), page(2));
    QVERIFY(ui.chkvoz->isEnabled());
    QVERIFY(ui.chkvoz->isChecked());
    QVERIFY(ui.chkvoz->toolTip().isEmpty());
    QVERIFY(QTest::qWaitFor(
            [&] {
                // More than 8000 bytes takes the reading past the point where the first connection
                // broke down.
                return outputs.capture->segments.size() > segments && outputs.playedBytes() > 8000;
            },
            engineWaitMs));
    QCOMPARE(engine->state(), State::Speaking);
    QCOMPARE(ui.voz->toolTip(), QStringLiteral("Haga clic aquí o pulse Esc para dejar de leer"));
}

void TestSpeechFaults::clickOnTheVoiceSilencesTheReading()
{
    ChangingOutputs outputs;
    outputs.next = realTime();
    auto *engine = new EspeakSpeech({QString(), outputs.factory()});
    BookWindow book(engine);
    book.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    const BookControls ui(book);
    QVERIFY(waitForState(*engine, State::Idle));
    Clicks::click(ui.chkvoz);
    Clicks::click(ui.lbldensidad);
    // A marked word means that sound has been heard, so the click below interrupts a reading that
    // is really under way.
    QVERIFY(QTest::qWaitFor([&] { return !ui.txttexto->extraSelections().isEmpty(); },
                            engineWaitMs));
    QCOMPARE(engine->state(), State::Speaking);

    Clicks::click(ui.voz);
    // Checked without waiting, as the click has to stop the reading before it returns.
    QCOMPARE(engine->state(), State::Idle);
    QCOMPARE(outputs.capture->heardBytes.size(), outputs.capture->segments.size());
    QVERIFY(ui.txttexto->extraSelections().isEmpty());
    const qsizetype played = outputs.playedBytes();
    QTest::qWait(200);
    // At 22050 samples of two bytes a second, 200 ms of further playing would have added about
    // 8800 bytes, so an equal count shows that it stopped.
    QCOMPARE(outputs.playedBytes(), played);
    QVERIFY(ui.txttexto->extraSelections().isEmpty());
    QCOMPARE(ui.voz->state(), VoiceView::State::Idle);

    // "Leer" is still checked: the next page is read.
    Clicks::click(ui.lblpascal);
    QVERIFY(waitForState(*engine, State::Speaking));
}

// The whole program without voice data: cover, book, pages, calculator and "Salir".
void TestSpeechFaults::bookletRunsToSalirWithoutVoiceData()
{
    // Filled when the booklet calls the factory below, and null until then. It becomes null again
    // by itself if the control is destroyed. It is declared before the application, whose factory
    // captures it by reference.
    QPointer<SpeechControl> speech;
    Booklet application([&] {
        auto *engine = new EspeakSpeech({m_emptyFolder.path(), capturing()});
        speech = engine;
        return engine;
    });
    // Connected before start(), so no early signal is missed.
    QSignalSpy ended(&application, &Booklet::ended);
    application.start();
    QVERIFY(QTest::qWaitForWindowExposed(application.cover()));
    Clicks::click(control<LabelButton>(*application.cover(), u"lblabrirlibro"));
    BookWindow *book = application.book();
    QVERIFY(book);
    QVERIFY(QTest::qWaitForWindowExposed(book));
    const BookControls ui(*book);
    // Follows the opening of the book, because speech is dereferenced here and must have been set.
    QVERIFY(waitForState(*speech, State::Unavailable));
    QVERIFY(!ui.chkvoz->isEnabled());

    Clicks::click(ui.lbldensidad);
    QCOMPARE(shownPage(ui), page(3));
    Clicks::click(ui.txtcalculo);
    CalculatorWindow *calculator = application.calculator();
    QVERIFY(calculator);
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    const CalculatorControls calculatorUi(*calculator);
    calculatorUi.txts1->setText(QStringLiteral("2"));
    calculatorUi.txtf2->setText(QStringLiteral("1000"));
    calculatorUi.txts2->setText(QStringLiteral("50"));
    Clicks::click(calculatorUi.optf1);
    Clicks::click(calculatorUi.lblcalc);
    // The pressures on both sides are equal: 1000 / 50 = 20, and 20 * 2 gives 40. The option
    // clicked above picks this field as the one to work out.
    QCOMPARE(calculatorUi.txtf1->text(), QStringLiteral("40"));

    Clicks::click(ui.lblsalir);
    // Emitted once and already during the click, as nothing waits for it here.
    QCOMPARE(ended.size(), 1);
    QVERIFY(!book->isVisible());
}

// Takes the place of QTEST_MAIN, which would leave no room to set the environment before the
// application object is built.
int main(int argc, char *argv[])
{
    // No sound server for the system's sound output; set before the sound output looks for one.
    qputenv("PULSE_SERVER", noSoundServer);
    QApplication application(argc, argv);
    TestSpeechFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speechfaults.moc"
