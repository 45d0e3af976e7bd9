// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleSilence.h"

#include <QAccessible>
#include <QTest>

namespace {

// Stands for the bridge to assistive technology: what reaches it.
QList<QObject *> delivered;

void deliver(QAccessibleEvent *event)
{
    delivered.append(event->object());
}

// The handler Qt calls with every accessibility event now. (Qt calls none on a platform without
// assistive technology, as here, so the test hands it the events itself.)
QAccessible::UpdateHandler currentHandler()
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

void send(QObject *object)
{
    QAccessibleEvent event(object, QAccessible::ObjectShow);
    currentHandler()(&event);
}

} // namespace

class TestAccessibleSilence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dropsOnlyTheSilencedObjectsEvents();
    void nestedSilencesEndInTurn();
};

void TestAccessibleSilence::init()
{
    delivered.clear();
    QAccessible::installUpdateHandler(&deliver);
}

void TestAccessibleSilence::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
}

void TestAccessibleSilence::dropsOnlyTheSilencedObjectsEvents()
{
    QObject box;
    QObject announcement;
    {
        const AccessibleSilence silence(&box);
        send(&box);
        send(&announcement);
    }
    QCOMPARE(delivered, QList<QObject *>{&announcement});
    QVERIFY(currentHandler() == &deliver);
    send(&box);
    QCOMPARE(delivered, (QList<QObject *>{&announcement, &box}));
}

void TestAccessibleSilence::nestedSilencesEndInTurn()
{
    QObject outer;
    QObject inner;
    {
        const AccessibleSilence outerSilence(&outer);
        {
            const AccessibleSilence innerSilence(&inner);
            send(&outer);
            send(&inner);
        }
        QVERIFY(delivered.isEmpty());
        send(&inner);
        send(&outer);
        QCOMPARE(delivered, QList<QObject *>{&inner});
    }
    QVERIFY(currentHandler() == &deliver);
}

QTEST_MAIN(TestAccessibleSilence)
#include "tst_accessiblesilence.moc"
