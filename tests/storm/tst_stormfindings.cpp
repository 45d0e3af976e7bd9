// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookWindow.h"
#include "ControlLookup.h"
#include "LabelButton.h"
#include "RecordingSpeech.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

QPoint centreOf(QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

} // namespace

// Faults the click storm found, replayed step by step.
class TestStormFindings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pressAmidAnotherButtonsGestureLeavesNoPressColour();
};

void TestStormFindings::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// The right button held on the page text opens its menu; a left click elsewhere closes the menu,
// and Qt forgets which widget the right button's gesture belongs to. A left click on an index
// entry while the right button is still held then reaches the entry, but its release goes
// nowhere: the entry kept the press colour with every button up.
void TestStormFindings::pressAmidAnotherButtonsGestureLeavesNoPressColour()
{
    BookWindow book(new RecordingSpeech);
    book.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    QWindow *window = book.windowHandle();
    LabelButton *entry = control<LabelButton>(book, u"lblviscosidad");
    const quint32 before = entry->background();

    QTest::mousePress(window, Qt::RightButton, {},
                      centreOf(control<QPlainTextEdit>(book, u"txttexto")));
    QVERIFY(QApplication::activePopupWidget());
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!QApplication::activePopupWidget());
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(entry));
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(2, 2));

    QVERIFY2(entry->background() != LabelButton::pressColour,
             "the entry shows its press colour with no mouse button held");
    QVERIFY(entry->background() == before || entry->background() == entry->releaseColour());
}

QTEST_MAIN(TestStormFindings)
#include "tst_stormfindings.moc"
