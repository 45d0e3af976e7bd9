// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClauseGuard.h"
#include "EspeakEngine.h"
#include "SpokenForm.h"
#include "SynthesisQueue.h"
#include "VoiceDataCopy.h"
#include "VoiceSettings.h"
#include "WordTimeline.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

#include <espeak-ng/speak_lib.h>

namespace {

// How the running engine's voice reads a text, in IPA, as it reads it aloud.
QString phonemesOf(const QString &text)
{
    // Bit 1 of the phoneme mode makes espeak-ng write IPA characters in UTF-8 instead of its own
    // ASCII phoneme names.
    constexpr int phonemesInIpa = 0x02;
    // The text is put into its spoken form and guarded before espeak-ng sees it, so the phonemes
    // are those of the words that replace the symbols. The byte array has to outlive the loop,
    // because rest points into it.
    const QByteArray utf8 = ClauseGuard(SpokenForm(text).text()).guardedText().toUtf8();
    const void *rest = utf8.constData();
    QStringList clauses;
    // Each call reads one clause and moves rest to the start of the next. It sets rest to null
    // once the text is used up, which ends the loop.
    while (rest)
        clauses.append(
                QString::fromUtf8(espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, phonemesInIpa)));
    return clauses.join(QLatin1Char(' '));
}

// The samples in the queue, taken as an audio output takes them.
QByteArray takeSamples(SynthesisQueue &queue)
{
    QByteArray taken;
    QByteArray room(8192, Qt::Uninitialized);
    // The loop ends at the first call that hands over nothing, so this returns what is in the
    // queue now and does not wait for more. Only the first size bytes of room are read, which is
    // why it can start uninitialized.
    while (const qint64 size = queue.takeSamples(room.data(), room.size()))
        taken.append(room.constData(), size);
    return taken;
}

struct Synthesis
{
    QByteArray samples;
    QList<SpokenWord> words;
    // Stays false if collect() ran out of time, and then samples and words may be incomplete.
    bool synthesisFinished = false;
};

// All of one utterance's synthesis, gathered from the queue.
Synthesis collect(SynthesisQueue &queue)
{
    Synthesis all;
    // After 30 seconds collect() returns what it has, so an engine that never finishes fails the
    // test instead of hanging it.
    const QDeadlineTimer deadline(30000);
    while (!all.synthesisFinished && !deadline.hasExpired()) {
        // The batch is taken before the samples. When it says that the synthesis has finished, the
        // samples taken after it include the last ones; the other way round, samples that arrive
        // between the two calls would be lost with the end of the loop.
        const SynthesisQueue::Batch batch = queue.take();
        all.samples.append(takeSamples(queue));
        all.words.append(batch.words);
        all.synthesisFinished = batch.synthesisFinished;
        QThread::msleep(2);
    }
    return all;
}

} // namespace

// Runs EspeakEngine against the real espeak-ng library. The tests declare a queue before the
// engine that is built on it, so that the engine is destroyed first. Those that synthesize begin
// the utterance on the queue, synthesize it under the same number and then gather the result.
class TestEspeakEngine : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheSpanishVoice();
    void emptyDataFolderHasNoVoiceData();
    void dataWithoutTheSpanishVoice();
    void damagedDataIsRefused_data();
    void damagedDataIsRefused();
    void secondEngineIsRefusedWhileOneRuns();
    void restartsAfterTerminate();
    void readsSpanishCorrectly_data();
    void readsSpanishCorrectly();
    void wordsOfAnUtteranceReachTheQueue();
    void wordsOfAFormulaMarkItsSymbols();
    void anUtteranceNoLongerWantedIsGivenUpAtOnce();
};

void TestEspeakEngine::startsWithTheSpanishVoice()
{
    // The callback given to the queue does nothing, because these tests poll the queue instead of
    // waiting to be called.
    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    QCOMPARE(engine.start(QString()), SpeechFault::None);
    QVERIFY(engine.isRunning());
    // The size limit in the last test counts on this rate.
    QCOMPARE(engine.sampleRate(), 22050);
}

void TestEspeakEngine::emptyDataFolderHasNoVoiceData()
{
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    QCOMPARE(engine.start(empty.path()), SpeechFault::NoVoiceData);
    QVERIFY(!engine.isRunning());

    // The failed start leaves espeak-ng free for a good one.
    EspeakEngine next(queue);
    QCOMPARE(next.start(QString()), SpeechFault::None);
}

void TestEspeakEngine::dataWithoutTheSpanishVoice()
{
    const QDir systemData(QStringLiteral(ESPEAK_NG_DATA_DIR));
    // Without the installed tables there is nothing to link to, so the test is skipped rather than
    // failed.
    if (!systemData.exists(QStringLiteral("phontab")))
        QSKIP("espeak-ng's voice data is not where the build found it");
    const QTemporaryDir folder;
    // espeak-ng is given the folder that contains espeak-ng-data, not that folder itself. The
    // links therefore go one level down, while start() gets the outer path.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("espeak-ng-data")));
    // The phoneme tables without any language or dictionary.
    for (const char *name : {"phontab", "phonindex", "phondata", "intonations"}) {
        const QString file = QString::fromLatin1(name);
        QVERIFY(QFile::link(systemData.filePath(file),
                            folder.filePath(QStringLiteral("espeak-ng-data/") + file)));
    }
    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    // The tables are whole, so the fault has to name the missing voice and not missing or damaged
    // data.
    QCOMPARE(engine.start(folder.path()), SpeechFault::NoSpanishVoice);
    QVERIFY(!engine.isRunning());
}

// espeak-ng 1.51 takes data files cut short as its own, reports success and reads past their
// ends, until a page read ends the program; the engine checks them first.
void TestEspeakEngine::damagedDataIsRefused_data()
{
    QTest::addColumn<QStringList>("cutFiles");
    QTest::addColumn<qsizetype>("keptBytes"); // < 0: half of each

    const QStringList five{QStringLiteral("phontab"), QStringLiteral("phonindex"),
                           QStringLiteral("phondata"), QStringLiteral("intonations"),
                           QStringLiteral("es_dict")};
    // One row for each file on its own shows that the check covers all five; a single row with all
    // of them cut would pass even if only one were checked.
    for (const QString &file : five)
        QTest::addRow("%s cut to 100 bytes", qPrintable(file))
                << QStringList{file} << qsizetype(100);
    QTest::newRow("all five cut to 100 bytes") << five << qsizetype(100);
    QTest::newRow("phontab empty") << QStringList{QStringLiteral("phontab")} << qsizetype(0);
    QTest::newRow("phondata without its sample rate")
            << QStringList{QStringLiteral("phondata")} << qsizetype(4);
    // Half a file still begins as it should, so looking at the first bytes alone would not find
    // these cuts.
    QTest::newRow("phondata cut in half")
            << QStringList{QStringLiteral("phondata")} << qsizetype(-1);
    QTest::newRow("phonindex cut in half")
            << QStringList{QStringLiteral("phonindex")} << qsizetype(-1);
    QTest::newRow("es_dict cut in half") << QStringList{QStringLiteral("es_dict")} << qsizetype(-1);
    QTest::newRow("es_dict without its rules")
            << QStringList{QStringLiteral("es_dict")} << qsizetype(1033);
}

void TestEspeakEngine::damagedDataIsRefused()
{
    QFETCH(QStringList, cutFiles);
    QFETCH(qsizetype, keptBytes);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!QDir(VoiceDataCopy::installedFolder()).exists(QStringLiteral("phontab")))
        QSKIP("espeak-ng's voice data is not where the build found it");
    // The damage is done to a copy in the temporary folder; the installed data has to stay whole
    // for the good start at the end.
    QVERIFY(VoiceDataCopy::make(folder.filePath(QStringLiteral("espeak-ng-data")), cutFiles,
                                keptBytes));

    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    QCOMPARE(engine.start(folder.path()), SpeechFault::DamagedVoiceData);
    QVERIFY(!engine.isRunning());
    // An engine that did not start has to refuse text by its return value.
    QVERIFY(!engine.synthesize(1, QStringLiteral("Hola.")));

    // The refused start leaves espeak-ng free for a good one.
    EspeakEngine next(queue);
    QCOMPARE(next.start(QString()), SpeechFault::None);
}

void TestEspeakEngine::secondEngineIsRefusedWhileOneRuns()
{
    SynthesisQueue firstQueue([] {});
    EspeakEngine first(firstQueue);
    QCOMPARE(first.start(QString()), SpeechFault::None);

    SynthesisQueue secondQueue([] {});
    EspeakEngine second(secondQueue);
    QCOMPARE(second.start(QString()), SpeechFault::EngineInUse);
    QVERIFY(!second.isRunning());
    second.terminate(); // must not touch the running engine

    // The utterance is begun on the queue before the engine synthesizes under the same number. A
    // newer number on the queue makes the older utterance unwanted.
    firstQueue.beginUtterance(1);
    QVERIFY(first.synthesize(1, QStringLiteral("Sigo hablando.")));
    // Samples from the first engine show that neither the second one's refused start nor its
    // terminate() shut down espeak-ng.
    QVERIFY(!collect(firstQueue).samples.isEmpty());
}

void TestEspeakEngine::restartsAfterTerminate()
{
    // Three rounds, so that a start is tried after more than one termination. Each engine is also
    // destroyed after its own terminate(), so the destructor has to cope with an engine that is
    // already down.
    for (int round = 1; round <= 3; ++round) {
        SynthesisQueue queue([] {});
        EspeakEngine engine(queue);
        QCOMPARE(engine.start(QString()), SpeechFault::None);
        queue.beginUtterance(quint32(round));
        QVERIFY(engine.synthesize(quint32(round), QStringLiteral("Otra vez.")));
        QVERIFY2(!collect(queue).samples.isEmpty(), qPrintable(QString::number(round)));
        engine.terminate();
        QVERIFY(!engine.isRunning());
    }
}

void TestEspeakEngine::readsSpanishCorrectly_data()
{
    QTest::addColumn<QString>("text");
    // The phonemes need only occur somewhere in the reading, so a row can leave out words that do
    // not matter to it, such as "en" before the unit.
    QTest::addColumn<QString>("phonemes");
    QTest::newRow("ñ") << QStringLiteral("niño") << QStringLiteral("nˈiɲo");
    // The mark ˈ stands right before the stressed vowel: in pɾesjˈon the stress is on the o.
    QTest::newRow("written accent carries the stress")
            << QStringLiteral("presión") << QStringLiteral("pɾesjˈon");
    QTest::newRow("section sign is read as the density, rho")
            << QStringLiteral("el § 3") << QStringLiteral("el rˈo tɾˈes");
    QTest::newRow("a formula is read in words")
            << QStringLiteral("P=F2/S2")
            << QStringLiteral("pˈe iɣwˈal a ˈɛfe ðˈos ˌentɾe ˈɛse ðˈos");
    // "P e" is heard "P y": the specific weight's index is said as one.
    QTest::newRow("specific weight's symbol is P sub e")
            << QStringLiteral("Pe= P/V") << QStringLiteral("pˈe sˈuβ e iɣwˈal a");
    QTest::newRow("a unit is read in full")
            << QStringLiteral("en kg/m³") << QStringLiteral("kˌiloɣɾˈamos poɾ mˈetɾo kˈuβiko");
    QTest::newRow("opening question mark is not read")
            << QStringLiteral("¿Qué?") << QStringLiteral("kˈe");
}

void TestEspeakEngine::readsSpanishCorrectly()
{
    QFETCH(QString, text);
    QFETCH(QString, phonemes);
    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    // phonemesOf() asks espeak-ng itself and not the engine object, so the engine has to be
    // running with its voice loaded by then.
    QCOMPARE(engine.start(QString()), SpeechFault::None);
    const QString read = phonemesOf(text);
    QVERIFY2(read.contains(phonemes), qPrintable(read));
}

void TestEspeakEngine::wordsOfAnUtteranceReachTheQueue()
{
    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    QCOMPARE(engine.start(QString()), SpeechFault::None);
    VoiceSettings settings;
    settings.setSpeed(175);
    QVERIFY(engine.apply(settings));
    queue.beginUtterance(7);
    QVERIFY(engine.synthesize(7, QStringLiteral("¿Qué es la presión?")));
    const Synthesis all = collect(queue);
    QVERIFY(all.synthesisFinished);
    // The positions count characters, not UTF-8 bytes. "¿" and "é" take two bytes each, so in
    // bytes "es" would begin at 8 instead of 6.
    QList<int> positions;
    for (const SpokenWord &word : all.words)
        positions.append(word.textPosition);
    // Characters counted from 1: "Qué" is the second character, "presión" the twelfth.
    QCOMPARE(positions, (QList<int>{2, 6, 9, 12}));
}

void TestEspeakEngine::wordsOfAFormulaMarkItsSymbols()
{
    const QString text = QStringLiteral("La presión es P=F2/S2 y se mide en Pa.");
    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    QCOMPARE(engine.start(QString()), SpeechFault::None);
    queue.beginUtterance(1);
    WordTimeline timeline;
    timeline.reset(text);
    // The engine gets the timeline's spoken text, not the written one. Its word positions refer to
    // that text, and the timeline leads them back to the written symbols.
    QVERIFY(engine.synthesize(1, timeline.spokenText()));
    const Synthesis all = collect(queue);
    QVERIFY(all.synthesisFinished);

    for (const SpokenWord &word : all.words)
        timeline.add(word);
    QStringList marked;
    // The largest possible position counts every word as reached, so the marks do not depend on
    // timing. Several spoken words can share a mark: "P=F2/S2" is read in eight words but gives
    // five marks, with "igual a" both belonging to "=".
    for (const WordSpan &span : timeline.reach(std::numeric_limits<qint64>::max()))
        marked.append(text.mid(span.position, span.length));
    // Each symbol once, where it is written, and no stretch of two of them.
    QCOMPARE(marked, (QStringList{QStringLiteral("La"), QStringLiteral("presión"),
                                  QStringLiteral("es"), QStringLiteral("P"), QStringLiteral("="),
                                  QStringLiteral("F2"), QStringLiteral("/"), QStringLiteral("S2"),
                                  QStringLiteral("y"), QStringLiteral("se"), QStringLiteral("mide"),
                                  QStringLiteral("en"), QStringLiteral("Pa")}));
}

void TestEspeakEngine::anUtteranceNoLongerWantedIsGivenUpAtOnce()
{
    SynthesisQueue queue([] {});
    EspeakEngine engine(queue);
    QCOMPARE(engine.start(QString()), SpeechFault::None);
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("La presión hidrostática crece con la profundidad. ");
    queue.beginUtterance(1);
    // The engine's calls come from one thread: this one waits while the other synthesizes.
    std::atomic<bool> synthesized = false;
    std::thread synthesis([&] { synthesized = engine.synthesize(1, longText); });
    // The first samples prove that the synthesis is under way, so the next utterance interrupts it
    // rather than coming before it.
    QVERIFY(QTest::qWaitFor([&] { return !takeSamples(queue).isEmpty(); }, 30000));
    queue.beginUtterance(2); // the long text is no longer wanted
    // The join comes before the engine is used again here, which keeps its calls from overlapping.
    // It also makes synthesized final before it is read.
    synthesis.join();
    // Giving up an unwanted utterance is not a failure: synthesize() still returns true.
    QVERIFY(synthesized);

    engine.cancel();
    queue.beginUtterance(3);
    QVERIFY(engine.synthesize(3, QStringLiteral("Nuevo.")));
    // Leftovers of the long text would be gathered here too. The limit below is 22050 samples × 2
    // bytes × 3 seconds = 132300 bytes.
    const Synthesis next = collect(queue);
    QVERIFY(next.synthesisFinished);
    // A few hundred milliseconds of speech, not the rest of the long text.
    QVERIFY2(next.samples.size() < 22050 * 2 * 3, qPrintable(QString::number(next.samples.size())));
}

QTEST_GUILESS_MAIN(TestEspeakEngine)
#include "tst_espeakengine.moc"
