// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AudioOutput.h"
#include "UtterancePlayback.h"

#include <QTest>

namespace {

constexpr int sampleRate = 1000; // one sample per millisecond keeps the sums simple

// An output that takes a set amount per call and plays what the test says.
class ScriptedOutput : public AudioOutput
{
public:
    void open(int, Changed) override { }
    // Always ready, so the tests need neither a sound server nor an event loop.
    Reach reach() const override { return Reach::Ready; }
    bool start() override { return true; }
    void stop() override { }
    qint64 bytesFree() const override { return free; }
    // Doesn't hold the caller to free, so a playback that writes more than there is room for shows
    // up in received.
    qint64 write(const char *data, qint64 size) override
    {
        const qint64 taken = std::min(size, takes);
        received.append(data, taken);
        return taken;
    }
    // Stays 0, because the tests pass the played time straight to isFinished() and wordsReached().
    qint64 playedUSecs() const override { return 0; }

    qint64 free = 0;
    // Takes everything offered unless a test lowers it to force a partial write.
    qint64 takes = std::numeric_limits<qint64>::max();
    QByteArray received;
};

// Neighbouring samples differ, so a lost, repeated or misplaced one changes the bytes. Values
// beyond 16 bits wrap around: 40000 becomes -25536.
QByteArray rampOfSamples(int count, int first = 0)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const auto sample = qint16(first + i);
        bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
    }
    return bytes;
}

} // namespace

// Each test follows the same path: begin() names the text and the rate, add() supplies samples
// with their word marks and says whether they are the last, and writeTo() moves bytes to the
// output. The time heard is then passed in by hand, so no test depends on a clock.
class TestUtterancePlayback : public QObject
{
    Q_OBJECT

private slots:
    void writesNoMoreThanTheOutputHasRoomFor();
    void writesWholeSamplesOnly();
    void keepsWhatTheOutputDidNotTake();
    void longUtteranceArrivesIntact();
    void finishesOnlyWhenSynthesizedWrittenAndHeard();
    void inactivePlaybackIgnoresSamples();
    void wordsFollowThePlayedTime();
    void firstWordWaitsForTheFirstSound();
};

void TestUtterancePlayback::writesNoMoreThanTheOutputHasRoomFor()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"), sampleRate);
    playback.add(rampOfSamples(100), {}, false);
    ScriptedOutput output;
    output.free = 40;
    // 100 samples are 200 bytes, but the 40 free bytes allow just the first 20 samples.
    QCOMPARE(playback.writeTo(output), 40);
    QCOMPARE(output.received, rampOfSamples(20));
    output.free = 0;
    QCOMPARE(playback.writeTo(output), 0);
}

void TestUtterancePlayback::writesWholeSamplesOnly()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"), sampleRate);
    playback.add(rampOfSamples(10), {}, false);
    ScriptedOutput output;
    // Seven bytes hold three samples of two bytes, and the odd byte stays unused. Half a sample
    // would shift all that follow.
    output.free = 7;
    QCOMPARE(playback.writeTo(output), 6);
    output.free = 1;
    QCOMPARE(playback.writeTo(output), 0);
}

void TestUtterancePlayback::keepsWhatTheOutputDidNotTake()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"), sampleRate);
    playback.add(rampOfSamples(10), {}, false);
    ScriptedOutput output;
    output.free = 1000;
    // There is room for all 20 bytes, yet the output accepts 6. writeTo() has to return what was
    // taken, not what was offered, and keep the other 14 for the next call.
    output.takes = 6;
    QCOMPARE(playback.writeTo(output), 6);
    output.takes = 1000;
    QCOMPARE(playback.writeTo(output), 14);
    QCOMPARE(output.received, rampOfSamples(10));
}

void TestUtterancePlayback::longUtteranceArrivesIntact()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"), sampleRate);
    ScriptedOutput output;
    // Each round adds 1000 samples, or 2000 bytes, so 3000 free bytes let every round write all it
    // was given. After 200 rounds that makes 400000 bytes.
    output.free = 3000;
    QByteArray expected;
    for (int chunk = 0; chunk < 200; ++chunk) {
        const QByteArray samples = rampOfSamples(1000, chunk * 1000);
        expected.append(samples);
        playback.add(samples, {}, false);
        playback.writeTo(output);
    }
    // Room enough for whatever a round might have left behind.
    output.free = std::numeric_limits<qint32>::max();
    playback.writeTo(output);
    QCOMPARE(output.received.size(), expected.size());
    QVERIFY(output.received == expected);
}

void TestUtterancePlayback::finishesOnlyWhenSynthesizedWrittenAndHeard()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"), sampleRate);
    playback.add(rampOfSamples(500), {}, false);
    ScriptedOutput output;
    output.free = 10000;
    playback.writeTo(output);
    // 500 samples at 1000 per second last half a second, which is 500000 microseconds.
    QCOMPARE(playback.writtenUSecs(), 500000);
    QVERIFY(!playback.isFinished(500000)); // more may come

    playback.add(rampOfSamples(500), {}, true);
    // All that was written has been heard, but the second 500 samples are still waiting in the
    // playback.
    QVERIFY(!playback.isFinished(500000)); // not all written
    playback.writeTo(output);
    QVERIFY(!playback.isFinished(900000)); // not all heard
    // Now the three conditions hold: the last chunk was added, all 1000 samples are written, and
    // the full second has been heard.
    QVERIFY(playback.isFinished(1000000));
}

void TestUtterancePlayback::inactivePlaybackIgnoresSamples()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"), sampleRate);
    // After clear() no utterance is active, so the late samples, their word mark and the end flag
    // are ignored.
    playback.clear();
    playback.add(rampOfSamples(10), {{1, 3, 0}}, true);
    ScriptedOutput output;
    output.free = 1000;
    QCOMPARE(playback.writeTo(output), 0);
    // Having nothing left to play is not the same as being finished: without an active utterance
    // there is no end to report.
    QVERIFY(!playback.isFinished(0));
    QVERIFY(playback.wordsReached(1000000).isEmpty());
}

void TestUtterancePlayback::wordsFollowThePlayedTime()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno dos"), sampleRate);
    playback.add(rampOfSamples(10), {{1, 3, 0}, {5, 3, 120}}, false);
    // The second word is marked at 120 ms, so one microsecond earlier only the first is reached.
    QCOMPARE(playback.wordsReached(119999).size(), 1);
    // A word is reported once, so only the second comes now. Marks count positions from 1 and
    // spans from 0: "dos" is marked at 5 and returned at 4.
    QCOMPARE(playback.wordsReached(120000), (QList<WordSpan>{{4, 3}}));
}

// A sound server may hold a new stream back for a long time before anything is heard; the
// word at the utterance's very start must wait for the output to have played something.
void TestUtterancePlayback::firstWordWaitsForTheFirstSound()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno dos"), sampleRate);
    playback.add(rampOfSamples(10), {{1, 3, 0}, {5, 3, 120}}, false);
    QVERIFY(playback.wordsReached(0).isEmpty());
    // The empty answer above didn't use the word up; one microsecond of sound is enough to bring
    // it.
    QCOMPARE(playback.wordsReached(1), (QList<WordSpan>{{0, 3}}));
}

QTEST_GUILESS_MAIN(TestUtterancePlayback)
#include "tst_utteranceplayback.moc"
