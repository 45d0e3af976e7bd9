// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WordTimeline.h"

#include <QTest>

// Feeds spoken-word events to a WordTimeline and checks which spans of the text come back as the
// audio time advances. Each test calls reset() with a text, then add() for the events in order,
// then reach() with a time. The table-driven test asks once for the largest time, so it checks
// positions alone; the others step the time to check when a word comes out. Event positions count
// characters from one, while span positions count UTF-16 units from zero.
Q_DECLARE_METATYPE(QList<SpokenWord>)
Q_DECLARE_METATYPE(QList<WordSpan>)

namespace QTest {
// QTest prints the list elements that differ through this specialization. It frees the returned
// array itself, so the text goes through the QString overload, which allocates one.
template<>
char *toString(const WordSpan &span)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(span.position).arg(span.length));
}
} // namespace QTest

class TestWordTimeline : public QObject
{
    Q_OBJECT

private slots:
    void positionsInTheText_data();
    void positionsInTheText();
    void wordsAreReachedAsTheAudioIsHeard();
    void audioTimesGoingBackKeepTheReadingOrder();
    void resetForgetsThePreviousText();
};

void TestWordTimeline::positionsInTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<SpokenWord>>("events");
    QTest::addColumn<QList<WordSpan>>("expected");

    // The f of "fría" is character 6 but index 5, so the event at 6 gives a span at 5.
    QTest::newRow("positions count from one")
            << QStringLiteral("agua fría") << QList<SpokenWord>{{1, 4, 0}, {6, 4, 300}}
            << QList<WordSpan>{{0, 4}, {5, 4}};
    QTest::newRow("accented letters and ñ are one character")
            << QStringLiteral("presión del niño")
            << QList<SpokenWord>{{1, 7, 0}, {9, 3, 400}, {13, 4, 600}}
            << QList<WordSpan>{{0, 7}, {8, 3}, {12, 4}};
    // The emoji is one character and two units, so {6, 1} becomes {5, 2}. For "niño" the extra
    // unit cancels the count from one: character 8 is also index 8.
    QTest::newRow("a character outside the BMP takes two UTF-16 units")
            << QStringLiteral("Hola \U0001F600 niño")
            << QList<SpokenWord>{{1, 4, 0}, {6, 1, 200}, {8, 4, 900}}
            << QList<WordSpan>{{0, 4}, {5, 2}, {8, 4}};
    QTest::newRow("opening question mark is not part of the word")
            << QStringLiteral("¿Qué es?") << QList<SpokenWord>{{2, 3, 0}, {6, 2, 200}}
            << QList<WordSpan>{{1, 3}, {5, 2}};
    // Positions count in the spoken form: "el ro 3", "P igual a F dos entre S dos sube".
    QTest::newRow("section sign read as rho")
            << QStringLiteral("el § 3") << QList<SpokenWord>{{1, 2, 0}, {4, 2, 150}, {7, 1, 700}}
            << QList<WordSpan>{{0, 2}, {3, 1}, {5, 1}};
    // Nine events give six spans: "igual" and "a" share the = at 1, "F" and "dos" share F2 at {2,
    // 2}, "S" and "dos" share S2 at {5, 2}.
    QTest::newRow("the words of a formula mark its symbols, each once")
            << QStringLiteral("P=F2/S2 sube")
            << QList<SpokenWord>{{1, 1, 0},    {3, 5, 100},  {9, 1, 300},
                                 {11, 1, 400}, {13, 3, 500}, {17, 5, 600},
                                 {23, 1, 800}, {25, 3, 900}, {29, 4, 1000}}
            << QList<WordSpan>{{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 2}, {8, 4}};
    // The word runs from index 1 up to the closing quote at 9, which gives length 8.
    QTest::newRow("no length after a quote: the word is taken from the text")
            << QStringLiteral("«densidad» es") << QList<SpokenWord>{{2, 0, 100}, {12, 2, 700}}
            << QList<WordSpan>{{1, 8}, {11, 2}};
    QTest::newRow("position zero is dropped")
            << QStringLiteral("Hola\n\nmundo")
            << QList<SpokenWord>{{1, 4, 0}, {0, 0, 500}, {7, 5, 500}}
            << QList<WordSpan>{{0, 4}, {6, 5}};
    QTest::newRow("a position on a space is dropped")
            << QStringLiteral("Hola \U0001F600 niño")
            << QList<SpokenWord>{{6, 1, 0}, {7, 1, 300}, {8, 4, 900}}
            << QList<WordSpan>{{5, 2}, {8, 4}};
    // Position 2 is the comma of "9,8", which {0, 3} already covers, so both events there add
    // nothing.
    QTest::newRow("positions inside a word are dropped")
            << QStringLiteral("9,8 N")
            << QList<SpokenWord>{{1, 3, 0}, {2, 3, 300}, {2, 3, 500}, {5, 1, 800}}
            << QList<WordSpan>{{0, 3}, {4, 1}};
    // Spans must not go back in the text: after "tres" at 9, "dos" at 5 comes too late.
    QTest::newRow("a word before the last one is dropped")
            << QStringLiteral("uno dos tres")
            << QList<SpokenWord>{{1, 3, 0}, {9, 4, 200}, {5, 3, 400}}
            << QList<WordSpan>{{0, 3}, {8, 4}};
    QTest::newRow("a length over a space stops at the space")
            << QStringLiteral("uno dos") << QList<SpokenWord>{{1, 5, 0}} << QList<WordSpan>{{0, 3}};
    QTest::newRow("a length past the end stops at the end")
            << QStringLiteral("uno") << QList<SpokenWord>{{1, 9, 0}} << QList<WordSpan>{{0, 3}};
    QTest::newRow("a position past the end is dropped")
            << QStringLiteral("uno") << QList<SpokenWord>{{1, 3, 0}, {5, 2, 300}}
            << QList<WordSpan>{{0, 3}};
}

void TestWordTimeline::positionsInTheText()
{
    QFETCH(QString, text);
    QFETCH(QList<SpokenWord>, events);
    QFETCH(QList<WordSpan>, expected);

    WordTimeline timeline;
    timeline.reset(text);
    for (const SpokenWord &event : std::as_const(events))
        timeline.add(event);
    // The largest time is past each event's own, so one call returns all the spans that add()
    // kept.
    QCOMPARE(timeline.reach(std::numeric_limits<qint64>::max()), expected);
}

void TestWordTimeline::wordsAreReachedAsTheAudioIsHeard()
{
    WordTimeline timeline;
    timeline.reset(QStringLiteral("uno dos tres"));
    timeline.add({1, 3, 0});
    timeline.add({5, 3, 100});
    timeline.add({9, 4, 250});

    QCOMPARE(timeline.reach(-1), QList<WordSpan>());
    // A word is reached at exactly its own time, not only after it.
    QCOMPARE(timeline.reach(0), (QList<WordSpan>{{0, 3}}));
    // The first word was handed out already and the second starts at 100, so nothing is due.
    QCOMPARE(timeline.reach(99), QList<WordSpan>());
    // A jump over several times returns the words passed, 100 and 250 here, in one list.
    QCOMPARE(timeline.reach(300), (QList<WordSpan>{{4, 3}, {8, 4}}));
    QCOMPARE(timeline.reach(1000), QList<WordSpan>());
}

void TestWordTimeline::audioTimesGoingBackKeepTheReadingOrder()
{
    WordTimeline timeline;
    timeline.reset(QStringLiteral("uno dos"));
    timeline.add({1, 3, 200});
    timeline.add({5, 3, 100});

    // The second word's time, 100, has passed, but it waits behind the first, which is due at 200.
    QCOMPARE(timeline.reach(150), QList<WordSpan>());
    QCOMPARE(timeline.reach(200), (QList<WordSpan>{{0, 3}, {4, 3}}));
}

void TestWordTimeline::resetForgetsThePreviousText()
{
    WordTimeline timeline;
    timeline.reset(QStringLiteral("uno dos tres"));
    // Never reached before the second reset(). If it stayed pending, {8, 4} would come out below;
    // if its position stayed as the last one, the word at 1 would be dropped as going back.
    timeline.add({9, 4, 0});
    timeline.reset(QStringLiteral("cuatro"));
    timeline.add({1, 6, 0});
    QCOMPARE(timeline.reach(0), (QList<WordSpan>{{0, 6}}));
}

QTEST_GUILESS_MAIN(TestWordTimeline)
#include "tst_wordtimeline.moc"
