// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SynthesisQueue.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <thread>

#include <array>

// Checks the queue that carries synthesized samples, word marks, readiness and faults from the
// synthesis to the Qt side. The producing calls name an utterance by its number and are refused
// once that number is no longer current; take() hands over what has gathered and empties the
// queue. Apart from the last test, everything runs on one thread, so the order of the calls is
// exact. The last one appends from a second thread, because that call has to block until the test
// releases it.
class TestSynthesisQueue : public QObject
{
    Q_OBJECT

private slots:
    void currentUtteranceIsHandedOver();
    void olderUtterancesAreRefused();
    void newUtteranceDropsWhatIsLeftOfTheOld();
    void wakesOnceUntilTaken();
    void closedQueueTakesNothing();
    void startAndFaultReachTheQtSide();
    void synthesisWaitsWhenTooFarAhead_data();
    void synthesisWaitsWhenTooFarAhead();

private:
    // QTest runs every slot on the same object, so a test that counts wakes sets this to 0 before
    // it makes its queue.
    int m_wakes = 0;
};

namespace {

// The two sets differ in length and in values, so a comparison shows which samples arrived and in
// what order.
constexpr std::array<qint16, 3> firstSamples{1, -2, 3};
constexpr std::array<qint16, 2> laterSamples{40, 50};

// Gives the samples in the machine's own byte order, two bytes each, to match the batch: five
// samples make ten bytes.
QByteArray bytesOf(std::initializer_list<qint16> samples)
{
    QByteArray bytes;
    for (const qint16 sample : samples)
        bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    return bytes;
}

} // namespace

void TestSynthesisQueue::currentUtteranceIsHandedOver()
{
    SynthesisQueue queue([] {});
    queue.beginUtterance(1);
    // append() counts samples, not bytes. The word mark holds a position, a length and a time,
    // here 1, 3 and 0.
    QVERIFY(queue.append(1, firstSamples.data(), int(firstSamples.size()), {{1, 3, 0}}));
    QVERIFY(queue.append(1, laterSamples.data(), int(laterSamples.size()), {}));
    QVERIFY(queue.finish(1));

    const SynthesisQueue::Batch batch = queue.take();
    QCOMPARE(batch.samples, bytesOf({1, -2, 3, 40, 50}));
    QCOMPARE(batch.words.size(), 1);
    QCOMPARE(batch.words.first().length, 3);
    QVERIFY(batch.synthesisFinished);
    // The first take() emptied the queue, so nothing is handed over twice.
    QVERIFY(queue.take().samples.isEmpty());
}

void TestSynthesisQueue::olderUtterancesAreRefused()
{
    SynthesisQueue queue([] {});
    // Before the first beginUtterance() no number is current, not even 0.
    QVERIFY(!queue.isCurrent(0));
    QVERIFY(!queue.append(0, firstSamples.data(), 1, {}));
    queue.beginUtterance(1);
    // Starting utterance 2 makes 1 an old one at once, although 1 was never finished.
    queue.beginUtterance(2);
    QVERIFY(!queue.isCurrent(1));
    QVERIFY(!queue.append(1, firstSamples.data(), 1, {}));
    QVERIFY(!queue.finish(1));
    QVERIFY(queue.isCurrent(2));

    const SynthesisQueue::Batch batch = queue.take();
    QVERIFY(batch.samples.isEmpty());
    QVERIFY(!batch.synthesisFinished);
}

void TestSynthesisQueue::newUtteranceDropsWhatIsLeftOfTheOld()
{
    SynthesisQueue queue([] {});
    queue.beginUtterance(1);
    queue.append(1, firstSamples.data(), int(firstSamples.size()), {{1, 3, 0}});
    queue.finish(1);
    // Drops the samples, the word mark and the finished flag of utterance 1. Had the flag
    // survived, the batch would declare utterance 2 complete while it is still being synthesized.
    queue.beginUtterance(2);
    queue.append(2, laterSamples.data(), int(laterSamples.size()), {});

    const SynthesisQueue::Batch batch = queue.take();
    QCOMPARE(batch.samples, bytesOf({40, 50}));
    QVERIFY(batch.words.isEmpty());
    QVERIFY(!batch.synthesisFinished);
}

void TestSynthesisQueue::wakesOnceUntilTaken()
{
    m_wakes = 0;
    SynthesisQueue queue([this] { ++m_wakes; });
    queue.beginUtterance(1);
    queue.append(1, firstSamples.data(), 1, {});
    queue.append(1, firstSamples.data(), 1, {});
    queue.finish(1);
    // Two appends and a finish cause one wake, since nobody has taken the batch in between.
    QCOMPARE(m_wakes, 1);
    // Taking the batch arms the wake again, so the next append brings the count to 2.
    queue.take();
    queue.append(1, firstSamples.data(), 1, {});
    QCOMPARE(m_wakes, 2);
    queue.append(1, firstSamples.data(), 0, {});
    QCOMPARE(m_wakes, 2);
}

void TestSynthesisQueue::closedQueueTakesNothing()
{
    m_wakes = 0;
    SynthesisQueue queue([this] { ++m_wakes; });
    queue.beginUtterance(1);
    queue.append(1, firstSamples.data(), 1, {});
    // Closing also discards the sample already waiting, which is why the batch below is empty.
    queue.close();
    QVERIFY(!queue.isCurrent(1));
    QVERIFY(!queue.append(1, firstSamples.data(), 1, {}));
    queue.reportReady(22050);
    queue.reportFault(SpeechFault::EngineFailed);

    const SynthesisQueue::Batch batch = queue.take();
    QVERIFY(batch.samples.isEmpty());
    QCOMPARE(batch.readySampleRate, 0);
    QCOMPARE(batch.fault, SpeechFault::None);
    // The single wake comes from the append before close(); the two reports afterwards cause none.
    QCOMPARE(m_wakes, 1);
}

void TestSynthesisQueue::startAndFaultReachTheQtSide()
{
    SynthesisQueue queue([] {});
    queue.reportReady(22050);
    SynthesisQueue::Batch batch = queue.take();
    QCOMPARE(batch.readySampleRate, 22050);
    // The sample rate is delivered once and then reads 0.
    QCOMPARE(queue.take().readySampleRate, 0);

    queue.beginUtterance(1);
    queue.reportFault(SpeechFault::EngineFailed);
    batch = queue.take();
    QCOMPARE(batch.fault, SpeechFault::EngineFailed);
}

QTEST_GUILESS_MAIN(TestSynthesisQueue)
#include "tst_synthesisqueue.moc"

void TestSynthesisQueue::synthesisWaitsWhenTooFarAhead_data()
{
    // Each row carries the action that frees the waiting producer and the answer its append() then
    // returns.
    QTest::addColumn<std::function<void(SynthesisQueue &)>>("release");
    QTest::addColumn<bool>("appended");

    // Four samples over a limit of four bytes: the producer waits until at most two bytes are
    // left that the output has not been given.
    QTest::newRow("handed over") << std::function([](SynthesisQueue &queue) {
        queue.setHandedOver(6);
    }) << true;
    // The producer wakes to find that its utterance 1 is no longer current, so its sample is
    // refused.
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
    // Eight bytes go in at once despite the limit of four, because nothing was ahead before. If
    // this call waited, the test would hang here, as nothing else could release it.
    QVERIFY(queue.append(1, samples.data(), int(samples.size()), {}));
    queue.setHandedOver(2); // six bytes ahead: too far

    // -1 means that append() has not returned yet; afterwards 1 stands for accepted and 0 for
    // refused.
    std::atomic<int> outcome{-1};
    std::thread producer([&] { outcome = queue.append(1, samples.data(), 1, {}) ? 1 : 0; });
    // Gives the producer time to start and to reach its wait.
    QTest::qWait(50);
    const int whileWaiting = outcome;
    release(queue);
    // Has to come before the checks: a failing QCOMPARE leaves the function, and destroying a
    // thread that was not joined ends the program.
    producer.join();
    QCOMPARE(whileWaiting, -1);
    QCOMPARE(outcome.load(), appended ? 1 : 0);
}
