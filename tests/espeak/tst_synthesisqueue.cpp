// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SynthesisQueue.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <thread>

#include <array>

// Plays the parties that meet in a SynthesisQueue: the synthesis side with append() and finish(),
// the output with takeSamples(), and the Qt side with take(), which returns a Batch of what has
// happened since the last one. Utterance numbers tie them together, as calls that carry a number
// other than the current one are refused. The callback given to the queue counts wakes in m_wakes,
// and CountingOutput counts how often the output is told of samples. All of it runs on one thread
// except the last test, where a second thread has to block in append().
class TestSynthesisQueue : public QObject
{
    Q_OBJECT

private slots:
    void currentUtteranceIsHandedOver();
    void olderUtterancesAreRefused();
    void newUtteranceDropsWhatIsLeftOfTheOld();
    void outputTakesWholeSamplesWithinItsRoom();
    void longUtteranceArrivesIntact();
    void takingIsReportedOnceAnUtterance_data();
    void takingIsReportedOnceAnUtterance();
    void wakesOnceUntilTakenAndNeverForSamplesAlone();
    void outputIsToldOnlyWhenItFoundTooFew();
    void closedQueueTakesNothing();
    void startAndFaultReachTheQtSide();
    void synthesisWaitsWhenTooFarAhead_data();
    void synthesisWaitsWhenTooFarAhead();

private:
    // One object runs all the tests, so each test that counts wakes sets this to 0 first.
    int m_wakes = 0;
};

namespace {

constexpr std::array<qint16, 3> firstSamples{1, -2, 3};
constexpr std::array<qint16, 2> laterSamples{40, 50};

// Keeps the machine's own byte order, the same as the arrays passed to append(), so comparisons
// hold on any platform.
QByteArray bytesOf(std::initializer_list<qint16> samples)
{
    QByteArray bytes;
    for (const qint16 sample : samples)
        bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    return bytes;
}

// Everything the queue gives an output that takes at most maxBytes at a time.
QByteArray takeAll(SynthesisQueue &queue, qint64 maxBytes = 1024)
{
    QByteArray taken;
    QByteArray piece(maxBytes, Qt::Uninitialized);
    // Ends at the first call that returns 0. That last call also counts as the output having found
    // too few samples, which matters to tests that watch samplesReady().
    while (const qint64 size = queue.takeSamples(piece.data(), maxBytes))
        taken.append(piece.constData(), size);
    return taken;
}

// An output that only counts how often it is told of new samples.
class CountingOutput : public AudioOutput
{
public:
    void open(int, Source &, Changed) override { }
    Reach reach() const override { return Reach::Ready; }
    void reconnect() override { }
    bool start() override { return true; }
    void stop() override { }
    // The only method with an effect. The others give fixed answers, so a test sees nothing but
    // the queue's own calls.
    void samplesReady() override { ++told; }
    qint64 takenUSecs() const override { return 0; }
    qint64 playedUSecs() const override { return 0; }

    int told = 0;
};

} // namespace

void TestSynthesisQueue::currentUtteranceIsHandedOver()
{
    SynthesisQueue queue([] {});
    queue.beginUtterance(1);
    QVERIFY(queue.append(1, firstSamples.data(), int(firstSamples.size()), {{1, 3, 0}}));
    QVERIFY(queue.append(1, laterSamples.data(), int(laterSamples.size()), {}));
    QVERIFY(queue.finish(1));

    // The samples have to be taken before take() is called, because allTaken turns true only once
    // the output has emptied a finished utterance.
    QCOMPARE(takeAll(queue), bytesOf({1, -2, 3, 40, 50}));
    const SynthesisQueue::Batch batch = queue.take();
    QCOMPARE(batch.words.size(), 1);
    QCOMPARE(batch.words.first().length, 3);
    QVERIFY(batch.synthesisFinished);
    QVERIFY(batch.allTaken);
    QVERIFY(takeAll(queue).isEmpty());
}

void TestSynthesisQueue::olderUtterancesAreRefused()
{
    SynthesisQueue queue([] {});
    // Before any utterance has begun, 0 is not a current number either, so a producer that still
    // holds a zero is refused.
    QVERIFY(!queue.isCurrent(0));
    QVERIFY(!queue.append(0, firstSamples.data(), 1, {}));
    queue.beginUtterance(1);
    queue.beginUtterance(2);
    QVERIFY(!queue.isCurrent(1));
    QVERIFY(!queue.append(1, firstSamples.data(), 1, {}));
    QVERIFY(!queue.finish(1));
    QVERIFY(queue.isCurrent(2));

    QVERIFY(takeAll(queue).isEmpty());
    // The refused finish(1) must not mark utterance 2 as finished.
    QVERIFY(!queue.take().synthesisFinished);
}

void TestSynthesisQueue::newUtteranceDropsWhatIsLeftOfTheOld()
{
    SynthesisQueue queue([] {});
    queue.beginUtterance(1);
    queue.append(1, firstSamples.data(), int(firstSamples.size()), {{1, 3, 0}});
    queue.finish(1);
    // Three samples, a word and the finished mark of utterance 1 are still waiting here, and none
    // of them may show up under utterance 2.
    queue.beginUtterance(2);
    queue.append(2, laterSamples.data(), int(laterSamples.size()), {});

    QCOMPARE(takeAll(queue), bytesOf({40, 50}));
    const SynthesisQueue::Batch batch = queue.take();
    QVERIFY(batch.words.isEmpty());
    QVERIFY(!batch.synthesisFinished);
    // The output has taken every sample, but utterance 2 has not been finished, so more could
    // still come.
    QVERIFY(!batch.allTaken);
}

void TestSynthesisQueue::outputTakesWholeSamplesWithinItsRoom()
{
    SynthesisQueue queue([] {});
    queue.beginUtterance(1);
    queue.append(1, firstSamples.data(), int(firstSamples.size()), {});
    char room[5] = {};
    QCOMPARE(queue.takeSamples(room, 5), 4); // two samples of three fit
    QCOMPARE(QByteArray(room, 4), bytesOf({1, -2}));
    // One byte cannot hold a sample. The call returns 0 and the third sample stays in the queue
    // for the next line.
    QCOMPARE(queue.takeSamples(room, 1), 0);
    QCOMPARE(takeAll(queue), bytesOf({3}));
}

// Taken in pieces of another size than the engine's, past the point where the queue drops what
// has been taken from its front.
void TestSynthesisQueue::longUtteranceArrivesIntact()
{
    SynthesisQueue queue([] {});
    queue.beginUtterance(1);
    QByteArray expected;
    QByteArray taken;
    QByteArray room(3000, Qt::Uninitialized);
    for (int piece = 0; piece < 200; ++piece) {
        std::array<qint16, 1000> samples;
        for (int i = 0; i < int(samples.size()); ++i)
            samples[i] = qint16(piece * 1000 + i);
        expected.append(reinterpret_cast<const char *>(samples.data()), sizeof samples);
        QVERIFY(queue.append(1, samples.data(), int(samples.size()), {}));
        // Each round adds 2000 bytes and has room for 3000, so it can take all that is waiting.
        // Over 200 rounds 400000 bytes pass through the queue.
        const qint64 size = queue.takeSamples(room.data(), room.size());
        taken.append(room.constData(), size);
    }
    taken.append(takeAll(queue));
    QCOMPARE(taken.size(), expected.size());
    QVERIFY(taken == expected);
}

void TestSynthesisQueue::takingIsReportedOnceAnUtterance_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("firstTaken");
    QTest::addColumn<bool>("allTaken");
    QTest::addColumn<bool>("firstTakenLater"); // when more samples come and are taken
    QTest::newRow("samples, synthesis under way") << 3 << false << true << false << false;
    QTest::newRow("samples, synthesis finished") << 3 << true << true << true << false;
    // With nothing to play, the utterance counts as all taken without a first sample ever having
    // been taken. The first sample is then reported when samples do arrive.
    QTest::newRow("no samples at all, finished") << 0 << true << false << true << true;
}

void TestSynthesisQueue::takingIsReportedOnceAnUtterance()
{
    QFETCH(int, samples);
    QFETCH(bool, finished);
    QFETCH(bool, firstTaken);
    QFETCH(bool, allTaken);
    QFETCH(bool, firstTakenLater);
    SynthesisQueue queue([] {});
    queue.beginUtterance(1);
    // A count of 0 makes this an empty append, and no row may ask for more than the three samples
    // the array holds.
    queue.append(1, firstSamples.data(), samples, {});
    if (finished)
        queue.finish(1);
    takeAll(queue);
    const SynthesisQueue::Batch batch = queue.take();
    QCOMPARE(batch.firstTaken, firstTaken);
    QCOMPARE(batch.allTaken, allTaken);

    // Comes after finish() in two of the rows. The samples are still accepted, as the third row
    // shows by reporting its first sample only now.
    queue.append(1, laterSamples.data(), int(laterSamples.size()), {});
    takeAll(queue);
    const SynthesisQueue::Batch later = queue.take();
    QCOMPARE(later.firstTaken, firstTakenLater);
    // False for two reasons: in the first row synthesis never finished, and in the others it was
    // already reported in the earlier batch.
    QVERIFY(!later.allTaken);
}

void TestSynthesisQueue::wakesOnceUntilTakenAndNeverForSamplesAlone()
{
    m_wakes = 0;
    // The callback asks the Qt side to call take(). Samples alone cause no wake, the first word
    // causes one, and the second word and finish() fall under that same wake because nothing has
    // been taken yet. After take() the next word wakes again, which makes two.
    SynthesisQueue queue([this] { ++m_wakes; });
    queue.beginUtterance(1);
    queue.append(1, firstSamples.data(), 1, {});
    QCOMPARE(m_wakes, 0);
    queue.append(1, firstSamples.data(), 1, {{1, 3, 0}});
    queue.append(1, firstSamples.data(), 1, {{5, 3, 10}});
    queue.finish(1);
    QCOMPARE(m_wakes, 1);
    queue.take();
    queue.append(1, firstSamples.data(), 1, {{9, 3, 20}});
    QCOMPARE(m_wakes, 2);
}

void TestSynthesisQueue::outputIsToldOnlyWhenItFoundTooFew()
{
    SynthesisQueue queue([] {});
    CountingOutput output;
    queue.setOutput(&output);
    queue.beginUtterance(1);
    char room[4] = {};
    QCOMPARE(queue.takeSamples(room, 4), 0); // found none
    queue.append(1, firstSamples.data(), int(firstSamples.size()), {});
    queue.append(1, laterSamples.data(), int(laterSamples.size()), {});
    // Two appends but one call: the first append answers the shortage, and the second finds no
    // shortage open.
    QCOMPARE(output.told, 1);
    // Ten bytes were waiting and the request was filled completely, so no shortage is noted and
    // the next append stays silent.
    QCOMPARE(queue.takeSamples(room, 4), 4); // as much as it had room for
    queue.append(1, laterSamples.data(), int(laterSamples.size()), {});
    QCOMPARE(output.told, 1);

    takeAll(queue);
    // takeAll() has just left a shortage open, so the next append would tell the output if it were
    // still set.
    queue.setOutput(nullptr);
    queue.append(1, laterSamples.data(), int(laterSamples.size()), {});
    QCOMPARE(output.told, 1);
}

void TestSynthesisQueue::closedQueueTakesNothing()
{
    m_wakes = 0;
    SynthesisQueue queue([this] { ++m_wakes; });
    queue.beginUtterance(1);
    queue.append(1, firstSamples.data(), 1, {{1, 3, 0}});
    // A word and a sample are waiting at this point, and close() has to drop both.
    queue.close();
    QVERIFY(!queue.isCurrent(1));
    QVERIFY(!queue.append(1, firstSamples.data(), 1, {}));
    queue.reportReady(22050);
    queue.reportFault(SpeechFault::EngineFailed);

    QVERIFY(takeAll(queue).isEmpty());
    const SynthesisQueue::Batch batch = queue.take();
    QVERIFY(batch.words.isEmpty());
    QCOMPARE(batch.readySampleRate, 0);
    QCOMPARE(batch.fault, SpeechFault::None);
    // The one wake came from the word before close(). The refused reports caused no more.
    QCOMPARE(m_wakes, 1);
}

void TestSynthesisQueue::startAndFaultReachTheQtSide()
{
    SynthesisQueue queue([] {});
    // The sample rate is accepted without any utterance having begun.
    queue.reportReady(22050);
    SynthesisQueue::Batch batch = queue.take();
    QCOMPARE(batch.readySampleRate, 22050);
    // A report is handed over once, so the next batch is back to 0.
    QCOMPARE(queue.take().readySampleRate, 0);

    queue.beginUtterance(1);
    queue.reportFault(SpeechFault::EngineFailed);
    batch = queue.take();
    QCOMPARE(batch.fault, SpeechFault::EngineFailed);
}

void TestSynthesisQueue::synthesisWaitsWhenTooFarAhead_data()
{
    // The data must have exactly the column's type, which is why the rows wrap their lambdas in
    // std::function.
    QTest::addColumn<std::function<void(SynthesisQueue &)>>("release");
    QTest::addColumn<bool>("appended");

    // Four samples over a limit of four bytes: the producer waits until at most two bytes are
    // left that the output has not taken.
    QTest::newRow("taken by the output") << std::function([](SynthesisQueue &queue) {
        char room[4];
        // Takes four of the six waiting bytes. The two left are few enough for the producer to go
        // on, and its append succeeds.
        queue.takeSamples(room, 4);
    }) << true;
    // Here and in the next two rows utterance 1 stops being current, so the waiting append() has
    // to wake up and return false.
    QTest::newRow("new utterance")
            << std::function([](SynthesisQueue &queue) { queue.beginUtterance(2); }) << false;
    QTest::newRow("utterance ended")
            << std::function([](SynthesisQueue &queue) { queue.endUtterance(); }) << false;
    QTest::newRow("closed") << std::function([](SynthesisQueue &queue) { queue.close(); }) << false;
}

void TestSynthesisQueue::synthesisWaitsWhenTooFarAhead()
{
    QFETCH(std::function<void(SynthesisQueue &)>, release);
    QFETCH(bool, appended);

    SynthesisQueue queue([] {});
    queue.setAheadLimit(4);
    queue.beginUtterance(1);
    const std::array<qint16, 4> samples{1, 2, 3, 4};
    // Eight bytes go in at once despite the limit of four, because nothing was ahead yet. The
    // limit holds back the next append instead.
    QVERIFY(queue.append(1, samples.data(), int(samples.size()), {}));
    char room[2];
    QCOMPARE(queue.takeSamples(room, 2), 2); // six bytes ahead: too far

    // Stays -1 for as long as append() has not returned, which tells waiting apart from both
    // results.
    std::atomic<int> outcome{-1};
    std::thread producer([&] { outcome = queue.append(1, samples.data(), 1, {}) ? 1 : 0; });
    // Gives the producer time to get into append() and, if it did not wait, to return and be
    // noticed.
    QTest::qWait(50);
    const int whileWaiting = outcome;
    release(queue);
    producer.join();
    // Compared only after join(): a failing QCOMPARE returns from the function, and destroying a
    // thread that has not been joined ends the program.
    QCOMPARE(whileWaiting, -1);
    QCOMPARE(outcome.load(), appended ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestSynthesisQueue)
#include "tst_synthesisqueue.moc"
