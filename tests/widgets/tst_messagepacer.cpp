// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagePacer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Posts short runs of messages to a MessagePacer and records with a signal spy which ones come out
// and when. The first message is expected at once; those posted during the pause wait, and only
// the newest of them may follow. Waits are multiples of this interval, in milliseconds, so a
// shorter one leaves less room for a slow machine.
constexpr int interval = 40;

QStringList passedTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &arguments : spy)
        texts.append(arguments.at(0).toString());
    return texts;
}

} // namespace

class TestMessagePacer : public QObject
{
    Q_OBJECT

private slots:
    void firstAtOnceAndTheLastAfterThePause();
    void theMessageAlreadyPassedIsNotRepeated();
    void aQuietPauseLetsTheNextGoAtOnce();
    void droppedMessageIsNotPassed();
};

void TestMessagePacer::firstAtOnceAndTheLastAfterThePause()
{
    MessagePacer pacer(interval);
    QSignalSpy passed(&pacer, &MessagePacer::passed);
    // No event loop runs between the posts and the next check, so "uno" must have been passed from
    // within post() itself.
    for (const char *message : {"uno", "dos", "tres", "cuatro"})
        pacer.post(QString::fromLatin1(message));
    QCOMPARE(passedTexts(passed), QStringList{QStringLiteral("uno")});
    QTRY_COMPARE(passed.count(), 2);
    QCOMPARE(passedTexts(passed), (QStringList{QStringLiteral("uno"), QStringLiteral("cuatro")}));
    // Time enough for "dos" or "tres" to turn up late, if they had been queued and not replaced.
    QTest::qWait(3 * interval);
    QCOMPARE(passed.count(), 2);
}

void TestMessagePacer::theMessageAlreadyPassedIsNotRepeated()
{
    MessagePacer pacer(interval);
    QSignalSpy passed(&pacer, &MessagePacer::passed);
    pacer.post(QStringLiteral("uno"));
    // Waits for the pause to end; the "uno" after it takes its place, and equals what was last
    // passed.
    pacer.post(QStringLiteral("dos"));
    pacer.post(QStringLiteral("uno")); // back where it was told
    QTest::qWait(3 * interval);
    QCOMPARE(passedTexts(passed), QStringList{QStringLiteral("uno")});
}

void TestMessagePacer::aQuietPauseLetsTheNextGoAtOnce()
{
    MessagePacer pacer(interval);
    QSignalSpy passed(&pacer, &MessagePacer::passed);
    pacer.post(QStringLiteral("uno"));
    QTest::qWait(3 * interval);
    pacer.post(QStringLiteral("dos"));
    QCOMPARE(passedTexts(passed), (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));
}

void TestMessagePacer::droppedMessageIsNotPassed()
{
    MessagePacer pacer(interval);
    QSignalSpy passed(&pacer, &MessagePacer::passed);
    pacer.post(QStringLiteral("uno"));
    pacer.post(QStringLiteral("dos"));
    // Takes back the waiting "dos" before its pause is over.
    pacer.drop();
    QTest::qWait(3 * interval);
    QCOMPARE(passedTexts(passed), QStringList{QStringLiteral("uno")});
}

QTEST_GUILESS_MAIN(TestMessagePacer)
#include "tst_messagepacer.moc"
