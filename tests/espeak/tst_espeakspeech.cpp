// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechAudio.h"

#include "CapturingAudioOutput.h"
#include "EspeakSpeech.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using State = SpeechControl::State;
using Pace = CapturingAudioOutput::Pace;

// Test data columns carry their values in a QVariant, which needs these types declared as
// metatypes. The declarations have to stand at global scope, before the first addColumn or QFETCH
// that uses them.
Q_DECLARE_METATYPE(CapturingAudioOutput::Behaviour)
Q_DECLARE_METATYPE(SpeechFault)

namespace {

// Generous: under valgrind the engine is tens of times slower.
constexpr int waitMs = 120000;
// Samples are 16-bit mono, two bytes each, so where a test compares a number of bytes with
// sampleRate it means half a second of sound.
constexpr int sampleRate = 22050;

// Tests that speak this sentence expect more than 1.5 seconds of sound from it, so a reading cut
// short is noticed.
const QString sentence
        = QStringLiteral("La presión de un fluido en reposo crece con la profundidad.");

// Twelve sentences, enough for a test to act while the speech is still going on.
QString longText()
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("El principio de Pascal dice que la presión se transmite por igual "
                               "en todas las direcciones. ");
    return text;
}

// An output that behaves differently from one connection to the next, as when the sound server
// goes away and comes back: what the test sets holds from the output's next connection on.
using ChangingOutput = std::shared_ptr<CapturingAudioOutput::Behaviour>;

// The behaviour is shared between the test and the output factory, so assigning through the
// pointer changes what later connections do without making a new control.
ChangingOutput changingOutput(CapturingAudioOutput::Behaviour first)
{
    return std::make_shared<CapturingAudioOutput::Behaviour>(first);
}

// An output that can be made but fails when it is started, unlike a factory that returns no output
// at all.
CapturingAudioOutput::Behaviour refusing()
{
    CapturingAudioOutput::Behaviour behaviour;
    behaviour.refusesStart = true;
    return behaviour;
}

// A speech control that plays into a capture.
struct Session
{
    // The behaviour is fixed for the whole session here; the other constructor takes one that the
    // test can change later.
    explicit Session(CapturingAudioOutput::Behaviour behaviour = {})
        : speech(std::make_unique<EspeakSpeech>(EspeakSpeech::Options{
                QString(), CapturingAudioOutput::factory(capture, behaviour)}))
    { }

    explicit Session(const ChangingOutput &output)
        : speech(std::make_unique<EspeakSpeech>(
                EspeakSpeech::Options{QString(), CapturingAudioOutput::factory(capture, output)}))
    { }

    // Counts refused connections too: a session whose output never starts has 1 after its first
    // attempt and 2 after one retry.
    int connections() const { return capture->connections; }

    // Processes events while it waits, and returns at once if the state already holds. Right after
    // speak() on an idle control the state is still Idle, so waiting for Idle there would end
    // before the speech begins; speakToTheEnd() is for that case.
    bool waitForState(State state) const
    {
        return QTest::qWaitFor([&] { return speech->state() == state; }, waitMs);
    }

    // Speaks the text and waits until it has been heard to the end; returns what was played.
    QByteArray speakToTheEnd(const QString &text) const
    {
        // The spy is set up before speak(), so that neither of the two changes can be missed.
        QSignalSpy states(speech.get(), &SpeechControl::stateChanged);
        speech->speak(text);
        const bool ended = QTest::qWaitFor(
                [&] {
                    // Only the last two changes count. A control that was unavailable first
                    // reports Idle as it recovers, then Speaking, then Idle again, and the first
                    // Idle must not be taken for the end.
                    return states.size() >= 2
                           && states.at(states.size() - 2).first().value<State>() == State::Speaking
                           && states.last().first().value<State>() == State::Idle;
                },
                waitMs);
        // Empty if the speech did not end in time, which callers see as nothing played or a
        // duration of zero.
        return ended ? capture->segments.last() : QByteArray();
    }

    // Counts the latest segment alone. After an earlier speech it still gives that one's size
    // until the next segment is opened.
    qsizetype playedBytes() const
    {
        return capture->segments.isEmpty() ? 0 : capture->segments.last().size();
    }

    // Declared before speech, because both constructors pass it to the output factory while they
    // initialize speech. Members are destroyed in reverse order, so it also outlasts the control.
    const std::shared_ptr<CapturingAudioOutput::Capture> capture
            = std::make_shared<CapturingAudioOutput::Capture>();
    // Held by pointer so that a test can destroy the control early and still look at the capture.
    std::unique_ptr<EspeakSpeech> speech;
};

// Used where a test has to act in the middle of the speech, or compares what was heard with what
// was played: the output then takes as long as the sound lasts.
CapturingAudioOutput::Behaviour realTime()
{
    CapturingAudioOutput::Behaviour behaviour;
    behaviour.pace = Pace::RealTime;
    return behaviour;
}

// Marks count as part of a word, so a letter written as a base and a combining accent does not
// look like a word boundary.
bool isWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character.isMark();
}

} // namespace

// Drives EspeakSpeech through its public calls and signals, with the real engine and a capture in
// place of the sound output. A control begins in Starting and goes to Idle or Unavailable.
// Speaking lasts from the first sound until the end, a stop or a failure. The engine serves one
// control at a time, so each test has to release it before the next can start.
class TestEspeakSpeech : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsThenBecomesIdle();
    void spanishTextIsHeard();
    void speakingLastsUntilTheLastSampleIsHeard();
    void fasterSpeedIsShorter();
    void higherToneIsHigherPitch();
    void speakReturnsBeforeTheAudioIsProduced();
    void latestTextAskedForWhileStartingIsSpokenWhenReady();
    void newTextInterruptsTheOldOne();
    void emptyTextStops();
    void wordsPointAtWordStartsInReadingOrder();
    void aFormulaIsReadInWordsAndMarkedByItsSymbols();

    void stopSilencesAtOnceAndClearsTheWords();
    void stopWhenNothingIsReadChangesNothing_data();
    void stopWhenNothingIsReadChangesNothing();
    void stopWhileStartingDropsTheTextAskedFor();
    void speakingAfterStopReadsTheNewText();

    void emptyDataFolderMakesSpeechUnavailable();
    void failingOutputFactoryMakesSpeechUnavailable();
    void outputThatDoesNotStartMakesSpeechUnavailable();
    void outputBreakingDownWhileSpeakingStopsTheSpeech();
    void secondControlIsUnavailableWhileOneRuns();

    void retryRecoversOnceTheOutputWorksAgain_data();
    void retryRecoversOnceTheOutputWorksAgain();
    void retryStaysUnavailableWhileTheOutputStillFails();
    void speakTriesTheOutputAgainFirst();
    void voiceComesBackByItselfOnceTheOutputWorks();
    void engineFaultsAreNotRetried_data();
    void engineFaultsAreNotRetried();

    void controlCanBeCreatedAgainAfterDestruction();
    void destroyingWhileSpeakingIsClean();
    void destroyingWhileStartingIsClean();
};

void TestEspeakSpeech::initTestCase()
{
    // Set before any control exists, so that code that asks for the default locale gets the
    // Spanish of Spain whatever the machine uses.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The signal spies store the state as a QVariant, which needs the type registered.
    qRegisterMetaType<SpeechControl::State>();
}

void TestEspeakSpeech::startsThenBecomesIdle()
{
    Session session;
    // The constructor returns with the control still starting, and the change to Idle comes later
    // through the event loop. That is why a spy made after the constructor still sees it.
    QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
    QCOMPARE(session.speech->state(), State::Starting);
    QVERIFY(session.waitForState(State::Idle));
    QCOMPARE(states.size(), 1);
    QCOMPARE(session.speech->fault(), SpeechFault::None);
    QVERIFY(session.speech->unavailableReason().isEmpty());
    // The output has been given its sample rate although nothing has been played, so it is
    // connected before the first text comes.
    QCOMPARE(session.capture->sampleRate, sampleRate);
    QCOMPARE(session.playedBytes(), 0);
}

void TestEspeakSpeech::spanishTextIsHeard()
{
    Session session;
    QVERIFY(session.waitForState(State::Idle));
    const QByteArray played = session.speakToTheEnd(sentence);
    QVERIFY(SpeechAudio::durationMs(played, sampleRate) > 1500);
    const double loudness = SpeechAudio::rms(SpeechAudio::samplesOf(played));
    // Samples reach up to 32767, so 500 is a low bar: it tells speech from silence or faint noise,
    // not loud from soft.
    QVERIFY2(loudness > 500, qPrintable(QString::number(loudness)));
}

void TestEspeakSpeech::speakingLastsUntilTheLastSampleIsHeard()
{
    Session session(realTime());
    QVERIFY(session.waitForState(State::Idle));
    const QByteArray played = session.speakToTheEnd(QStringLiteral("Densidad."));
    QVERIFY(!played.isEmpty());
    // Equal counts mean that every segment opened has also been closed, so the last entries of
    // both lists belong together. The four bytes allowed below are two samples.
    QCOMPARE(session.capture->heardBytes.size(), session.capture->segments.size());
    // All of it, give or take the rounding of the output's clock to a sample.
    QVERIFY2(played.size() - session.capture->heardBytes.last() <= 2 * qint64(sizeof(qint16)),
             qPrintable(QStringLiteral("%1 of %2 bytes heard")
                                .arg(session.capture->heardBytes.last())
                                .arg(played.size())));
}

void TestEspeakSpeech::fasterSpeedIsShorter()
{
    Session session;
    QVERIFY(session.waitForState(State::Idle));
    // Spoken before any setSpeed(), so this measures the speed the control has by itself.
    const double ownSpeedMs = SpeechAudio::durationMs(session.speakToTheEnd(sentence), sampleRate);
    session.speech->setSpeed(95);
    const double slowMs = SpeechAudio::durationMs(session.speakToTheEnd(sentence), sampleRate);
    session.speech->setSpeed(225);
    const double fastMs = SpeechAudio::durationMs(session.speakToTheEnd(sentence), sampleRate);

    // Checked first, because a fast reading that failed would last 0 ms and meet the comparison
    // below with any slow one.
    QVERIFY(fastMs > 0);
    // The speeds differ by 225 / 95, about 2.4 times. Asking for 1.8 leaves room for parts that do
    // not shrink in proportion.
    QVERIFY2(slowMs >= 1.8 * fastMs, qPrintable(QStringLiteral("%1 / %2").arg(slowMs).arg(fastMs)));
    QVERIFY(ownSpeedMs < slowMs);
    QVERIFY(ownSpeedMs > fastMs);
}

void TestEspeakSpeech::higherToneIsHigherPitch()
{
    Session session;
    QVERIFY(session.waitForState(State::Idle));
    // Sets the tone and then measures a whole new reading. The result is 0 if the speech did not
    // end or had no voiced frame.
    const auto pitchAtTone = [&](int tone) {
        session.speech->setTone(tone);
        const QByteArray played = session.speakToTheEnd(sentence);
        return SpeechAudio::medianPitchHz(SpeechAudio::samplesOf(played), sampleRate);
    };
    const double lowest = pitchAtTone(100);
    const double middle = pitchAtTone(141);
    const double highest = pitchAtTone(182);
    const QByteArray pitches
            = QStringLiteral("%1 %2 %3 Hz").arg(lowest).arg(middle).arg(highest).toUtf8();
    // A failed measurement gives 0, which would let the comparisons after it pass, so the lowest
    // pitch has to be a real one.
    QVERIFY2(lowest > 0, pitches.constData());
    QVERIFY2(middle > lowest, pitches.constData());
    QVERIFY2(highest > middle, pitches.constData());
    // The tones differ by 182 / 100 = 1.82 times. The factor of 1.4 asks for a clear rise without
    // expecting the pitch to follow the tone exactly.
    QVERIFY2(highest > 1.4 * lowest, pitches.constData());
}

void TestEspeakSpeech::speakReturnsBeforeTheAudioIsProduced()
{
    Session session;
    QVERIFY(session.waitForState(State::Idle));
    // -1 means that Speaking has not been reported yet, which 0 bytes played could not tell apart
    // from an early report.
    qsizetype playedWhenHeard = -1;
    connect(session.speech.get(), &SpeechControl::stateChanged, this, [&](State state) {
        if (state == State::Speaking)
            playedWhenHeard = session.playedBytes();
    });
    const QString text = longText();
    session.speech->speak(text);
    // Nothing has been synthesized or played yet: that all happens after speak() has returned.
    QCOMPARE(session.playedBytes(), 0);
    // The state is still Idle at this point, so the wait below also asks for playedWhenHeard; Idle
    // alone would end it at once.
    QCOMPARE(session.speech->state(), State::Idle);

    QVERIFY(QTest::qWaitFor(
            [&] { return session.speech->state() == State::Idle && playedWhenHeard >= 0; },
            waitMs));
    const qsizetype total = session.capture->segments.last().size();
    QVERIFY(playedWhenHeard > 0);
    // Less than a quarter of the sound had been handed over when the speech was first heard, so
    // playing does not wait for the whole text to be synthesized.
    QVERIFY2(playedWhenHeard < total / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(playedWhenHeard).arg(total)));
}

void TestEspeakSpeech::latestTextAskedForWhileStartingIsSpokenWhenReady()
{
    Session session;
    QCOMPARE(session.speech->state(), State::Starting);
    QSignalSpy words(session.speech.get(), &SpeechControl::wordReached);
    // Both texts are asked for before the engine is ready. The second replaces the first instead
    // of queuing behind it.
    session.speech->speak(QStringLiteral("Uno."));
    session.speech->speak(sentence);
    // A closed segment is awaited before Idle, because the control may pass through Idle between
    // becoming ready and starting to speak.
    QVERIFY(QTest::qWaitFor([&] { return !session.capture->heardBytes.isEmpty(); }, waitMs));
    QVERIFY(session.waitForState(State::Idle));

    // Segments without samples are left out, so that only texts that really sounded are counted.
    qsizetype spokenTexts = 0;
    for (const QByteArray &segment : std::as_const(session.capture->segments))
        spokenTexts += segment.isEmpty() ? 0 : 1;
    QCOMPARE(spokenTexts, 1);
    QVERIFY(SpeechAudio::durationMs(session.capture->segments.last(), sampleRate) > 1500);
    QVERIFY(words.size() >= 8); // "Uno." has one word
}

void TestEspeakSpeech::newTextInterruptsTheOldOne()
{
    Session session(realTime());
    QVERIFY(session.waitForState(State::Idle));
    const QString next = QStringLiteral("Vasos comunicantes.");
    // The same text spoken without interruption is the measure for the interrupted case.
    const QList<qint16> alone = SpeechAudio::samplesOf(session.speakToTheEnd(next));
    QVERIFY(!alone.isEmpty());

    const qsizetype segmentsAlone = session.capture->segments.size();
    session.speech->speak(longText());
    QVERIFY(QTest::qWaitFor(
            [&] {
                // The number of segments is checked first: until the long text opens its own,
                // playedBytes() still gives the size of the one before.
                return session.capture->segments.size() > segmentsAlone
                       && session.playedBytes() > sampleRate;
            },
            waitMs));
    QCOMPARE(session.speech->state(), State::Speaking);
    const qsizetype segmentsBefore = session.capture->segments.size();

    QSignalSpy cleared(session.speech.get(), &SpeechControl::wordsCleared);
    QSignalSpy words(session.speech.get(), &SpeechControl::wordReached);
    session.speech->speak(next);
    // The old words are cleared before speak() returns, not when the new text begins to sound.
    QCOMPARE(cleared.size(), 1);
    // The old text was still being spoken, so the state is not Idle yet and this waits for the end
    // of the new one.
    QVERIFY(session.waitForState(State::Idle));

    // The old text stopped where it was and the new one was played on its own.
    QCOMPARE(session.capture->segments.size(), segmentsBefore + 1);
    const QList<qint16> interrupted = SpeechAudio::samplesOf(session.capture->segments.last());
    // The lengths may differ by less than 5%. A remainder of the old text at the front would add
    // to the length, and the likeness below compares the first 500 ms, where it would be heard.
    QVERIFY2(qAbs(interrupted.size() - alone.size()) < alone.size() / 20,
             qPrintable(QStringLiteral("%1 against %2").arg(interrupted.size()).arg(alone.size())));
    const double likeness = SpeechAudio::loudnessLikeness(interrupted, alone, sampleRate, 500);
    QVERIFY2(likeness > 0.8, qPrintable(QString::number(likeness)));
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.first().at(0).toInt(), 0);
    // The new text has 19 characters, so a word of the old one reported late would most likely
    // point past its end.
    for (const QList<QVariant> &word : std::as_const(words))
        QVERIFY(word.at(0).toInt() < next.size());
}

void TestEspeakSpeech::emptyTextStops()
{
    Session session(realTime());
    QVERIFY(session.waitForState(State::Idle));
    session.speech->speak(longText());
    QVERIFY(session.waitForState(State::Speaking));
    const qsizetype segments = session.capture->segments.size();

    QSignalSpy cleared(session.speech.get(), &SpeechControl::wordsCleared);
    // An empty text acts as a stop: the words are cleared within the call and no new segment is
    // opened.
    session.speech->speak(QString());
    QCOMPARE(cleared.size(), 1);
    QVERIFY(session.waitForState(State::Idle));
    QCOMPARE(session.capture->segments.size(), segments);
    QCOMPARE(session.capture->heardBytes.size(), segments);
    // Leaves time for a late restart to show itself before the state is checked again.
    QTest::qWait(100);
    QCOMPARE(session.speech->state(), State::Idle);
}

void TestEspeakSpeech::wordsPointAtWordStartsInReadingOrder()
{
    const QString text = QStringLiteral("¿Qué es la presión? El niño leyó el § 3 de «Densidad»: "
                                        "el agua pesa 1.000 kg/m³.");
    Session session;
    QVERIFY(session.waitForState(State::Idle));
    QList<WordSpan> words;
    // Set back to 0 by each word, so clearings at the start of the speech do not count. A final 1
    // means that the words were cleared exactly once after the last of them.
    int clearedAfterLastWord = 0;
    connect(session.speech.get(), &SpeechControl::wordReached, this, [&](int position, int length) {
        words.append({position, length});
        clearedAfterLastWord = 0;
    });
    connect(session.speech.get(), &SpeechControl::wordsCleared, this,
            [&] { ++clearedAfterLastWord; });
    QVERIFY(!session.speakToTheEnd(text).isEmpty());

    QStringList spoken;
    int previous = -1;
    for (const WordSpan &word : std::as_const(words)) {
        // Strictly increasing, so no word is reported twice and the marking never goes back.
        QVERIFY(word.position > previous);
        QVERIFY(word.length > 0);
        QVERIFY(word.position + word.length <= text.size());
        const QString shown = text.mid(word.position, word.length);
        QVERIFY2(!shown.contains(QLatin1Char(' ')), qPrintable(shown));
        // The character before a mark must not belong to a word, or the mark would begin in the
        // middle of one. Position 0 has none before it and is let through first.
        QVERIFY2(word.position == 0 || !isWordCharacter(text.at(word.position - 1)),
                 qPrintable(shown));
        spoken.append(shown);
        previous = word.position;
    }
    // Only some of the words are named. How the number and the unit are divided into marks is left
    // open.
    for (const QString &expected :
         {QStringLiteral("Qué"), QStringLiteral("presión"), QStringLiteral("niño"),
          QStringLiteral("leyó"), QStringLiteral("§"), QStringLiteral("Densidad"),
          QStringLiteral("agua")})
        QVERIFY2(spoken.contains(expected), qPrintable(spoken.join(QLatin1Char('|'))));
    QCOMPARE(clearedAfterLastWord, 1);
}

void TestEspeakSpeech::aFormulaIsReadInWordsAndMarkedByItsSymbols()
{
    const QString text = QStringLiteral("La presión es P=F2/S2.");
    Session session;
    QVERIFY(session.waitForState(State::Idle));
    QStringList marked;
    // The marks are cut out of the written text as the signals arrive, so this follows the whole
    // way from speak() to the listener, not just the engine.
    connect(session.speech.get(), &SpeechControl::wordReached, this,
            [&](int position, int length) { marked.append(text.mid(position, length)); });
    QVERIFY(!session.speakToTheEnd(text).isEmpty());
    QCOMPARE(marked,
             (QStringList{QStringLiteral("La"), QStringLiteral("presión"), QStringLiteral("es"),
                          QStringLiteral("P"), QStringLiteral("="), QStringLiteral("F2"),
                          QStringLiteral("/"), QStringLiteral("S2")}));
}

void TestEspeakSpeech::stopSilencesAtOnceAndClearsTheWords()
{
    Session session(realTime());
    QVERIFY(session.waitForState(State::Idle));
    session.speech->speak(longText());
    // Half a second has been played, so the stop comes in the middle of the speech.
    QVERIFY(QTest::qWaitFor([&] { return session.playedBytes() > sampleRate; }, waitMs));
    QCOMPARE(session.speech->state(), State::Speaking);

    // The spies are made after the speech has begun, so they hold only what stop() and the time
    // after it cause.
    QSignalSpy cleared(session.speech.get(), &SpeechControl::wordsCleared);
    QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
    QSignalSpy words(session.speech.get(), &SpeechControl::wordReached);
    session.speech->stop();
    // Before stop() returns: the output is stopped, the words cleared, the state Idle.
    QCOMPARE(session.capture->heardBytes.size(), session.capture->segments.size());
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().first().value<State>(), State::Idle);

    const qsizetype segments = session.capture->segments.size();
    const qsizetype played = session.playedBytes();
    // The output and the synthesis get 300 ms to deliver something late; the segments, bytes and
    // words must all stay as they were.
    QTest::qWait(300);
    QCOMPARE(session.capture->segments.size(), segments);
    QCOMPARE(session.playedBytes(), played);
    QVERIFY(words.isEmpty());
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(session.speech->state(), State::Idle);
}

void TestEspeakSpeech::stopWhenNothingIsReadChangesNothing_data()
{
    QTest::addColumn<bool>("outputRefuses");
    // The state is the one expected both before and after the stop.
    QTest::addColumn<State>("state");
    QTest::newRow("idle") << false << State::Idle;
    QTest::newRow("unavailable") << true << State::Unavailable;
}

void TestEspeakSpeech::stopWhenNothingIsReadChangesNothing()
{
    QFETCH(bool, outputRefuses);
    QFETCH(State, state);
    Session session(outputRefuses ? refusing() : CapturingAudioOutput::Behaviour());
    QVERIFY(session.waitForState(state));
    QSignalSpy cleared(session.speech.get(), &SpeechControl::wordsCleared);
    QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
    // Called twice, because a stop with nothing to stop must stay silent however often it comes.
    session.speech->stop();
    session.speech->stop();
    QTest::qWait(50);
    QVERIFY(cleared.isEmpty());
    QVERIFY(states.isEmpty());
    QCOMPARE(session.speech->state(), state);
}

void TestEspeakSpeech::stopWhileStartingDropsTheTextAskedFor()
{
    Session session;
    session.speech->speak(sentence);
    QCOMPARE(session.speech->state(), State::Starting);
    session.speech->stop();
    QVERIFY(session.waitForState(State::Idle));
    // Idle is also the state just before a kept text would begin, so the test goes on waiting to
    // see that none does.
    QTest::qWait(300);
    QCOMPARE(session.speech->state(), State::Idle);
    QCOMPARE(session.playedBytes(), 0);
}

void TestEspeakSpeech::speakingAfterStopReadsTheNewText()
{
    Session session(realTime());
    QVERIFY(session.waitForState(State::Idle));
    const QString next = QStringLiteral("Vasos comunicantes.");
    // Spoken first on its own, as the measure for the reading after the stop.
    const QList<qint16> alone = SpeechAudio::samplesOf(session.speakToTheEnd(next));
    QVERIFY(!alone.isEmpty());

    session.speech->speak(longText());
    QVERIFY(QTest::qWaitFor([&] { return session.playedBytes() > sampleRate; }, waitMs));
    session.speech->stop();
    // Made after stop(), so every word it records must belong to the new text.
    QSignalSpy words(session.speech.get(), &SpeechControl::wordReached);
    const QList<qint16> afterStop = SpeechAudio::samplesOf(session.speakToTheEnd(next));

    // The new text, whole and on its own, and nothing of the stopped one.
    QVERIFY2(qAbs(afterStop.size() - alone.size()) < alone.size() / 20,
             qPrintable(QStringLiteral("%1 against %2").arg(afterStop.size()).arg(alone.size())));
    const double likeness = SpeechAudio::loudnessLikeness(afterStop, alone, sampleRate, 500);
    QVERIFY2(likeness > 0.8, qPrintable(QString::number(likeness)));
    QVERIFY(!words.isEmpty());
    for (const QList<QVariant> &word : std::as_const(words))
        QVERIFY(word.at(0).toInt() < next.size());
}

void TestEspeakSpeech::emptyDataFolderMakesSpeechUnavailable()
{
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const auto capture = std::make_shared<CapturingAudioOutput::Capture>();
    EspeakSpeech speech({empty.path(), CapturingAudioOutput::factory(capture)});
    QVERIFY(QTest::qWaitFor([&] { return speech.state() == State::Unavailable; }, waitMs));
    QCOMPARE(speech.fault(), SpeechFault::NoVoiceData);
    QVERIFY(!speech.unavailableReason().isEmpty());
    // Asking for speech must not bring the control out of Unavailable here, as no new attempt at
    // the output can supply the voice data.
    speech.speak(sentence);
    QTest::qWait(50);
    QCOMPARE(speech.state(), State::Unavailable);
    // The output was never started: the missing voice data is found before that.
    QCOMPARE(capture->starts, 0);
}

void TestEspeakSpeech::failingOutputFactoryMakesSpeechUnavailable()
{
    // The factory returns a null pointer, which the control has to report as a missing output
    // instead of using it.
    EspeakSpeech speech({QString(), [] {
                             return std::unique_ptr<AudioOutput>();
                         }});
    QVERIFY(QTest::qWaitFor([&] { return speech.state() == State::Unavailable; }, waitMs));
    QCOMPARE(speech.fault(), SpeechFault::NoAudioOutput);
    QVERIFY(!speech.unavailableReason().isEmpty());
    speech.speak(sentence);
    QCOMPARE(speech.state(), State::Unavailable);
}

void TestEspeakSpeech::outputThatDoesNotStartMakesSpeechUnavailable()
{
    CapturingAudioOutput::Behaviour refusing;
    refusing.refusesStart = true;
    Session session(refusing);
    QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
    session.speech->speak(sentence); // kept while starting, dropped when the output is missing
    QVERIFY(session.waitForState(State::Unavailable));
    // The single change goes from Starting straight to Unavailable. An Idle in between would tell
    // listeners that the voice was ready.
    QCOMPARE(states.size(), 1);
    QCOMPARE(session.speech->fault(), SpeechFault::NoAudioOutput);
    QVERIFY(session.capture->segments.isEmpty());
}

void TestEspeakSpeech::outputBreakingDownWhileSpeakingStopsTheSpeech()
{
    CapturingAudioOutput::Behaviour breaking;
    breaking.failsAfterBytes = sampleRate; // half a second
    Session session(breaking);
    QVERIFY(session.waitForState(State::Idle));
    QSignalSpy cleared(session.speech.get(), &SpeechControl::wordsCleared);
    QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
    session.speech->speak(longText());
    QVERIFY(session.waitForState(State::Unavailable));
    // Speaking is reported before the breakdown, so this is a failure in mid-speech and not one at
    // the start.
    QCOMPARE(states.first().first().value<State>(), State::Speaking);
    QCOMPARE(session.speech->fault(), SpeechFault::AudioFailed);
    QVERIFY(!session.speech->unavailableReason().isEmpty());
    QCOMPARE(cleared.size(), 1);
    // The broken output's segment is closed as well, so nothing is left open after the failure.
    QCOMPARE(session.capture->heardBytes.size(), session.capture->segments.size());
}

void TestEspeakSpeech::secondControlIsUnavailableWhileOneRuns()
{
    Session first;
    QVERIFY(first.waitForState(State::Idle));
    {
        // The second control is destroyed at the end of this block while the first still runs. The
        // speech after it shows that neither its attempt nor its end took the engine away.
        Session second;
        QVERIFY(second.waitForState(State::Unavailable));
        QCOMPARE(second.speech->fault(), SpeechFault::EngineInUse);
        QVERIFY(!second.speech->unavailableReason().isEmpty());
    }
    QVERIFY(!first.speakToTheEnd(sentence).isEmpty());
}

void TestEspeakSpeech::retryRecoversOnceTheOutputWorksAgain_data()
{
    QTest::addColumn<CapturingAudioOutput::Behaviour>("failing");
    QTest::addColumn<bool>("speaking"); // the output fails only once it is given something
    QTest::addColumn<SpeechFault>("fault");

    QTest::newRow("no output at start") << refusing() << false << SpeechFault::NoAudioOutput;
    // This output starts well and fails only after it has taken samples, so its row needs a text
    // to be spoken first.
    CapturingAudioOutput::Behaviour breaking;
    breaking.failsAfterBytes = sampleRate; // half a second
    QTest::newRow("output broke down while speaking")
            << breaking << true << SpeechFault::AudioFailed;
}

void TestEspeakSpeech::retryRecoversOnceTheOutputWorksAgain()
{
    QFETCH(CapturingAudioOutput::Behaviour, failing);
    QFETCH(bool, speaking);
    QFETCH(SpeechFault, fault);
    const ChangingOutput output = changingOutput(failing);
    Session session(output);
    // The first row fails by itself during the start. The second has to become ready and speak
    // before its output breaks.
    if (speaking) {
        QVERIFY(session.waitForState(State::Idle));
        session.speech->speak(longText());
    }
    QVERIFY(session.waitForState(State::Unavailable));
    QCOMPARE(session.speech->fault(), fault);

    *output = CapturingAudioOutput::Behaviour();
    // No events are processed between this count and retry(), so an attempt that the control makes
    // by itself cannot slip in between.
    const int connectionsBefore = session.connections();
    QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
    session.speech->retry();
    // retry() connects once and reports the new state before it returns; nothing is waited for
    // here.
    QCOMPARE(session.connections(), connectionsBefore + 1);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().first().value<State>(), State::Idle);
    QCOMPARE(session.speech->fault(), SpeechFault::None);
    QVERIFY(session.speech->unavailableReason().isEmpty());

    const QByteArray played = session.speakToTheEnd(sentence);
    QVERIFY(SpeechAudio::durationMs(played, sampleRate) > 1500);
    session.speech->retry(); // available: nothing to try
    QCOMPARE(session.connections(), connectionsBefore + 1);
}

void TestEspeakSpeech::retryStaysUnavailableWhileTheOutputStillFails()
{
    Session session(changingOutput(refusing()));
    QVERIFY(session.waitForState(State::Unavailable));
    QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        session.speech->retry();
        // The first connection was made at the start, so the three retries bring the count to 2, 3
        // and 4.
        QCOMPARE(session.connections(), 1 + attempt);
    }
    session.speech->speak(sentence);
    // speak() on an unavailable control tries the output too, which makes the fifth connection.
    QCOMPARE(session.connections(), 5);
    QTest::qWait(50);
    // Failed attempts report no change, so listeners do not see the state flicker while the output
    // stays away.
    QVERIFY(states.isEmpty());
    QCOMPARE(session.speech->state(), State::Unavailable);
    QCOMPARE(session.speech->fault(), SpeechFault::NoAudioOutput);
    QVERIFY(session.capture->segments.isEmpty());
}

void TestEspeakSpeech::speakTriesTheOutputAgainFirst()
{
    const ChangingOutput output = changingOutput(refusing());
    Session session(output);
    QVERIFY(session.waitForState(State::Unavailable));
    *output = CapturingAudioOutput::Behaviour();
    // The text is kept through the reconnection and spoken, without a call to retry().
    const QByteArray played = session.speakToTheEnd(sentence);
    QVERIFY(SpeechAudio::durationMs(played, sampleRate) > 1500);
    QCOMPARE(session.speech->fault(), SpeechFault::None);
}

void TestEspeakSpeech::voiceComesBackByItselfOnceTheOutputWorks()
{
    const ChangingOutput output = changingOutput(refusing());
    Session session(output);
    QVERIFY(session.waitForState(State::Unavailable));
    *output = CapturingAudioOutput::Behaviour();
    // Neither retry() nor speak() is called here: the control has to try the output again by
    // itself while events are processed.
    QVERIFY(session.waitForState(State::Idle));
    QCOMPARE(session.speech->fault(), SpeechFault::None);
    const QByteArray played = session.speakToTheEnd(sentence);
    QVERIFY(SpeechAudio::durationMs(played, sampleRate) > 1500);
}

void TestEspeakSpeech::engineFaultsAreNotRetried_data()
{
    QTest::addColumn<bool>("engineHeldElsewhere");
    QTest::addColumn<SpeechFault>("fault");
    QTest::newRow("no voice data") << false << SpeechFault::NoVoiceData;
    QTest::newRow("engine in use") << true << SpeechFault::EngineInUse;
}

void TestEspeakSpeech::engineFaultsAreNotRetried()
{
    QFETCH(bool, engineHeldElsewhere);
    QFETCH(SpeechFault, fault);
    // Holds the engine in one row only. It is declared before the control under test, so it is
    // destroyed after it and the engine stays taken for the whole test.
    std::optional<Session> holder;
    if (engineHeldElsewhere) {
        holder.emplace();
        QVERIFY(holder->waitForState(State::Idle));
    }
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // Counts the outputs asked for. It must stay 0, because an engine fault is found before an
    // output is made and a new output could not cure it.
    int made = 0;
    const auto capture = std::make_shared<CapturingAudioOutput::Capture>();
    EspeakSpeech speech({engineHeldElsewhere ? QString() : empty.path(), [&] {
                             ++made;
                             return std::make_unique<CapturingAudioOutput>(capture);
                         }});
    QVERIFY(QTest::qWaitFor([&] { return speech.state() == State::Unavailable; }, waitMs));
    QCOMPARE(speech.fault(), fault);
    QSignalSpy states(&speech, &SpeechControl::stateChanged);
    speech.retry();
    speech.speak(sentence);
    QTest::qWait(50);
    QCOMPARE(made, 0);
    // Neither retry() nor speak() may change the state or report it again.
    QVERIFY(states.isEmpty());
    QCOMPARE(speech.fault(), fault);
}

void TestEspeakSpeech::controlCanBeCreatedAgainAfterDestruction()
{
    // Each round's session is destroyed before the next is made, so the next can start only if the
    // engine was really released.
    for (int round = 1; round <= 3; ++round) {
        Session session;
        QVERIFY2(session.waitForState(State::Idle), qPrintable(QString::number(round)));
        QVERIFY2(!session.speakToTheEnd(QStringLiteral("Otra vez.")).isEmpty(),
                 qPrintable(QString::number(round)));
    }
}

void TestEspeakSpeech::destroyingWhileSpeakingIsClean()
{
    {
        Session session(realTime());
        QVERIFY(session.waitForState(State::Idle));
        session.speech->speak(longText());
        QVERIFY(session.waitForState(State::Speaking));
        QSignalSpy states(session.speech.get(), &SpeechControl::stateChanged);
        // Destroys the control in the middle of the speech. The capture belongs to the session and
        // can still be read afterwards.
        session.speech.reset();
        // Destruction reports no state change, so listeners are not called by a control that is
        // going away.
        QVERIFY(states.isEmpty());
        QCOMPARE(session.capture->heardBytes.size(), session.capture->segments.size());
    }
    // Becoming Idle shows that the interrupted control gave the engine back.
    Session next;
    QVERIFY(next.waitForState(State::Idle));
}

void TestEspeakSpeech::destroyingWhileStartingIsClean()
{
    {
        Session session;
        session.speech->speak(sentence);
        // The control is still starting, with a text waiting, when the block ends and destroys it.
        QCOMPARE(session.speech->state(), State::Starting);
    }
    Session next;
    QVERIFY(next.waitForState(State::Idle));
}

// Runs the tests under a QCoreApplication, which gives them the event loop they need without a
// display.
QTEST_GUILESS_MAIN(TestEspeakSpeech)
#include "tst_espeakspeech.moc"
