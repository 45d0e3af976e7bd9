// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcement.h"
#include "Announcer.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Checks that an announcement widget gives assistive technology its latest message, repaints
// nothing in doing so and does not bring old messages back with a hidden window. The tests share a
// window and an announcement that init makes anew and cleanup drops. PaintCounter watches the
// window's events from outside, so it has to be installed after the paints that are not to be
// counted.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }
};

} // namespace

class TestAnnouncement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theLatestMessageIsShown_data();
    void theLatestMessageIsShown();
    void aMessageRepaintsNothing();
    void aMessageInAHiddenWindowIsKeptHidden();
    void oldMessagesAreNotShownWhenTheWindowComesBack();

private:
    std::unique_ptr<QWidget> m_window;
    // Not owned here: cleanup deletes just the window, so this pointer must not be used between
    // cleanup and the next init.
    Announcement *m_announcement = nullptr;
};

void TestAnnouncement::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 100);
    m_announcement = new Announcement(m_window.get());
    m_window->show();
    // A failure here makes QTest skip the test function, so the tests can count on a window that
    // is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAnnouncement::cleanup()
{
    m_window.reset();
}

void TestAnnouncement::theLatestMessageIsShown_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("one") << QStringList{QStringLiteral("Densidad, Página 3.")};
    QTest::newRow("the same twice") << QStringList{QStringLiteral("Densidad, Página 3."),
                                                   QStringLiteral("Densidad, Página 3.")};
    QTest::newRow("three in turn") << QStringList{QStringLiteral("Densidad, Página 3."),
                                                  QStringLiteral("Fluidos, Página 2."),
                                                  QStringLiteral("Introducción, Página 1.")};
}

void TestAnnouncement::theLatestMessageIsShown()
{
    QFETCH(QStringList, messages);
    for (const QString &message : std::as_const(messages))
        m_announcement->showMessage(message);
    QVERIFY(m_announcement->isVisible());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_announcement);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->text(QAccessible::Name), messages.constLast());
    QVERIFY(!accessible->state().invisible);
}

void TestAnnouncement::aMessageRepaintsNothing()
{
    // The first message and the wait let the paints of appearing finish, so that what is counted
    // is the change from one message to the next.
    m_announcement->showMessage(QStringLiteral("Fluidos, Página 2."));
    QTest::qWait(50);
    PaintCounter windowPaints(m_window.get());
    m_announcement->showMessage(QStringLiteral("Densidad, Página 3."));
    QTest::qWait(50);
    QCOMPARE(windowPaints.paints, 0);
}

// Nobody is told of a message while its window is hidden, nor when the window is shown again:
// by then it is old news.
void TestAnnouncement::aMessageInAHiddenWindowIsKeptHidden()
{
    m_window->hide();
    m_announcement->showMessage(QStringLiteral("Densidad, Página 3."));
    QVERIFY(!m_announcement->isVisible());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!m_announcement->isVisible());
    // The text is stored even though the widget stays hidden.
    QCOMPARE(m_announcement->message(), QStringLiteral("Densidad, Página 3."));
    m_announcement->showMessage(QStringLiteral("Peso específico, Página 4."));
    QVERIFY(m_announcement->isVisible());
}

// A screen reader says a notification when it is shown: showing the window again would say every
// message it had shown before.
void TestAnnouncement::oldMessagesAreNotShownWhenTheWindowComesBack()
{
    Announcer announcer(m_window.get());
    // Collects the messages of the visible announcements below the window. The one made by init is
    // given no message in this test, so it must not be among them.
    const auto shown = [this] {
        QStringList messages;
        for (Announcement *announcement : m_window->findChildren<Announcement *>()) {
            if (announcement->isVisible())
                messages.append(announcement->message());
        }
        return messages;
    };
    announcer.announce(QStringLiteral("Faltan datos: S dos"));
    // Flushed one by one, the two messages stand in two visible widgets at once, hence the size of
    // 2 below.
    announcer.flush();
    announcer.announce(QStringLiteral("Las cuatro casillas vuelven a 0"));
    announcer.flush();
    QCOMPARE(shown().size(), 2);

    m_window->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(shown(), QStringList());
    announcer.announce(QStringLiteral("Densidad, página 3"));
    announcer.flush();
    // The announcer has added the full stop that the caller left out.
    QCOMPARE(shown(), QStringList{QStringLiteral("Densidad, página 3.")});
}

QTEST_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
