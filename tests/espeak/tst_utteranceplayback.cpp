// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UtterancePlayback.h"

#include <QTest>

class TestUtterancePlayback : public QObject
{
    Q_OBJECT

private slots:
    void finishesOnlyWhenSynthesizedTakenAndHeard();
    void inactivePlaybackIgnoresWhatComes();
    void wordsFollowThePlayedTime();
    void firstWordWaitsForTheFirstSound();
};

void TestUtterancePlayback::finishesOnlyWhenSynthesizedTakenAndHeard()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"));
    playback.add({}, false, false);
    QVERIFY(!playback.isFinished(500000, 500000)); // more may come
    playback.add({}, true, false);
    QVERIFY(!playback.isFinished(500000, 500000)); // not all taken by the output
    playback.add({}, false, true);
    QVERIFY(!playback.isFinished(900000, 1000000)); // not all heard
    QVERIFY(playback.isFinished(1000000, 1000000));
}

void TestUtterancePlayback::inactivePlaybackIgnoresWhatComes()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno"));
    playback.clear();
    playback.add({{1, 3, 0}}, true, true);
    QVERIFY(!playback.isFinished(0, 0));
    QVERIFY(playback.wordsReached(1000000).isEmpty());
}

void TestUtterancePlayback::wordsFollowThePlayedTime()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno dos"));
    playback.add({{1, 3, 0}, {5, 3, 120}}, false, false);
    QCOMPARE(playback.wordsReached(119999).size(), 1);
    QCOMPARE(playback.nextWordUSecs(), 120000);
    QCOMPARE(playback.wordsReached(120000), (QList<WordSpan>{{4, 3}}));
    QCOMPARE(playback.nextWordUSecs(), -1);
}

// A sound server may hold a new stream back for a long time before anything is heard; the
// word at the utterance's very start must wait for the output to have played something.
void TestUtterancePlayback::firstWordWaitsForTheFirstSound()
{
    UtterancePlayback playback;
    playback.begin(QStringLiteral("uno dos"));
    playback.add({{1, 3, 0}, {5, 3, 120}}, false, false);
    QVERIFY(playback.wordsReached(0).isEmpty());
    QCOMPARE(playback.wordsReached(1), (QList<WordSpan>{{0, 3}}));
}

QTEST_GUILESS_MAIN(TestUtterancePlayback)
#include "tst_utteranceplayback.moc"
