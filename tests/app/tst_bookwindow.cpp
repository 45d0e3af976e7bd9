// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookControls.h"
#include "BookWindow.h"
#include "Clicks.h"
#include "ColourCode.h"
#include "DesignedControl.h"
#include "EllipseShape.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "RecordingSpeech.h"
#include "VoiceView.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QToolTip>

#include <memory>

namespace {

// The book window as "Abrir Libro" loads it, with a speech control that records its calls.
struct Book
{
    // The members are initialised in the order they are declared: the window needs speech, and ui
    // looks its controls up in the finished window. Reordering the declarations would break this.
    explicit Book(SpeechControl::State state = SpeechControl::State::Idle)
        : speech(new RecordingSpeech(state))
        , window(speech)
    {
        // Returns without waiting for the screen. Tests that only read properties can go on at
        // once; those that click or type call exposed() first.
        window.showWindow();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(&window); }

    // Null when the window has no LabelButton of that name, so callers check it.
    LabelButton *entry(const QString &name) { return window.findChild<LabelButton *>(name); }

    RecordingSpeech *speech;
    BookWindow window;
    const BookControls ui{window};
};

// Picks an item of a drop-down list with the mouse, as a user does.
bool pickFromList(QComboBox *list, const QString &item)
{
    // Searching by text keeps the tests free of item positions. An unknown item or a popup that
    // never appears gives false, so the caller fails instead of clicking at nothing.
    const int index = list->findText(item);
    if (index < 0)
        return false;
    list->showPopup();
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    // The lists are longer than their popup: an item out of view has a rectangle outside the
    // viewport, and the click would miss it.
    view->scrollTo(view->model()->index(index, 0));
    const QRect itemRect = view->visualRect(view->model()->index(index, 0));
    // visualRect() is in the viewport's coordinates, so the click has to go to the viewport and
    // not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemRect.center());
    return true;
}

} // namespace

// Each test builds its own Book on the stack, so windows, recorded speech and marks are not
// carried from one test to the next. The tests work the controls as a user would and then compare
// what the window shows with PageTable and with the calls RecordingSpeech has noted. Where the
// engine has to act, a test plays its part through changeState(), reachWord() and clearWords().
class TestBookWindow : public QObject
{
    Q_OBJECT

private slots:
    void controlGeometryAndFonts_data();
    void controlGeometryAndFonts();
    void indexEntriesAreTheTwelvePages();
    void pageAreaIsEmptyAtLoad();
    void indexEntryShowsItsPage_data();
    void indexEntryShowsItsPage();
    void sameEntryAgainSetsTheTextsAgain();
    void leerUncheckedNeverSpeaks();
    void leerCheckedSpeaksTheTextOfTheBox();
    void greyedLeerDoesNotSpeak();
    void doubleClickShowsAndSpeaksOnce();
    void listsAreFilledAtLoad_data();
    void listsAreFilledAtLoad();
    void speedIsNotSetUntilPicked();
    void pickingASpeedSetsIt_data();
    void pickingASpeedSetsIt();
    void pickingAToneSetsIt();
    void onlyAPickSetsTheVoice_data();
    void onlyAPickSetsTheVoice();
    void textBoxIsReadOnlyButSelectable();
    void newPageIsShownFromItsBeginning();
    void focusOrder();
    void unavailableSpeechDisablesLeer();
    void speechFailingLaterDisablesLeer();
    void unavailableSpeechShowsWhyOnTheKeyboardFocus();
    void showingAPageTriesALostVoiceAgain_data();
    void showingAPageTriesALostVoiceAgain();
    void clickOnTheVoiceStopsTheReading();
    void gesturesThatAreNotAClickOnTheVoiceDoNotStop();
    void spokenWordIsMarked();
    void formulaSymbolIsMarkedWhereItIsWritten_data();
    void formulaSymbolIsMarkedWhereItIsWritten();
    void markLeavesTextAndSelectionAlone();
    void markFollowsTheWordOutOfView();
    void markClears_data();
    void markClears();
    void wordsOfAnotherPageAreNotMarked();
    void voiceIsDrawnOverTheEllipse();
    void colours();
};

void TestBookWindow::controlGeometryAndFonts_data()
{
    // The columns and rows come from DesignedControl because its verify() reads the current row
    // itself: the test passes only the window.
    DesignedControl::addColumns();
    const auto row = DesignedControl::addRow;
    row("lblindice", QRect(104, 112, 241, 25), 16, true, false);
    row("lblpag", QRect(312, 120, 41, 25), 13, true, false);
    // Only the first and the last index entry are listed here; indexEntriesAreTheTwelvePages()
    // computes the places of all twelve.
    row("lblintroduccion", QRect(104, 152, 241, 23), 11, true, false);
    row("lblautores", QRect(104, 416, 241, 23), 11, true, false);
    row("txtcalculo", QRect(104, 456, 153, 29), 11, true, false);
    row("lblsalir", QRect(280, 464, 73, 21), 11, true, false);
    row("lbltitulo", QRect(416, 112, 257, 33), 16, true, true);
    row("lblpagina", QRect(424, 160, 97, 25), 11, true, false);
    row("txttexto", QRect(424, 192, 249, 249), 13, false, false);
    row("lbltono", QRect(432, 448, 33, 17), 11, false, false);
    row("cmbtono", QRect(432, 464, 49, 21), 11, false, false);
    row("lblvelocidad", QRect(512, 448, 33, 17), 11, false, false);
    row("cmbspeed", QRect(512, 464, 49, 21), 11, false, false);
    row("chkvoz", QRect(568, 464, 49, 17), 11, false, false);
}

void TestBookWindow::controlGeometryAndFonts()
{
    Book book;
    DesignedControl::verify(&book.window);
}

void TestBookWindow::indexEntriesAreTheTwelvePages()
{
    Book book;
    for (int number = 1; number <= PageTable::pageCount; ++number) {
        // Pages count from 1 and the array of names from 0.
        LabelButton *entry = book.entry(QString::fromLatin1(indexEntryNames[number - 1]));
        QVERIFY(entry);
        QCOMPARE(entry->text(), PageTable::indexCaption(number));
        // One under the other, 360 twips (24 px) apart.
        QCOMPARE(entry->geometry(), QRect(104, 152 + 24 * (number - 1), 241, 23));
    }
}

void TestBookWindow::pageAreaIsEmptyAtLoad()
{
    Book book;
    QVERIFY(book.ui.lbltitulo->text().isEmpty());
    QVERIFY(book.ui.lblpagina->text().isEmpty());
    QVERIFY(book.ui.txttexto->toPlainText().isEmpty());
}

void TestBookWindow::indexEntryShowsItsPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    for (int number = 1; number <= PageTable::pageCount; ++number)
        QTest::newRow(indexEntryNames[number - 1])
                << QString::fromLatin1(indexEntryNames[number - 1]) << number;
}

void TestBookWindow::indexEntryShowsItsPage()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    Book book;
    QVERIFY(book.exposed());
    LabelButton *entry = book.entry(name);
    QVERIFY(entry);
    Clicks::click(entry);
    const PageEntry &page = PageTable::entry(number);
    QCOMPARE(book.ui.lbltitulo->text(), page.title);
    QCOMPARE(book.ui.lblpagina->text(), page.pageLabel);
    // writtenText() gives the text as the page table has it. The box shows some formulas with an
    // added word joiner, so toPlainText() could differ.
    QCOMPARE(book.ui.txttexto->writtenText(), page.text);
    // The number at the end of the entry's caption is the one the page label shows.
    const QString shownNumber = book.ui.lblpagina->text().section(QLatin1Char(' '), -1);
    // The space before the number matters: without it, a label ending in 2 would also match a
    // caption ending in 12.
    QVERIFY(entry->text().endsWith(QLatin1Char(' ') + shownNumber));
}

void TestBookWindow::sameEntryAgainSetsTheTextsAgain()
{
    Book book;
    QVERIFY(book.exposed());
    Clicks::click(book.ui.lblautores);
    // The texts are emptied behind the window's back, so they can only return if the second click
    // really sets them again. A shortcut for "this page is already shown" would fail here. The
    // second click uses the right button, which must work as well.
    book.ui.lbltitulo->clear();
    book.ui.txttexto->clear();
    Clicks::click(book.ui.lblautores, Qt::RightButton);
    QCOMPARE(book.ui.lbltitulo->text(), QStringLiteral("Autor"));
    QCOMPARE(book.ui.lblpagina->text(), QStringLiteral("Página 12"));
    QCOMPARE(book.ui.txttexto->writtenText(), PageTable::entry(12).text);
}

void TestBookWindow::leerUncheckedNeverSpeaks()
{
    Book book;
    QVERIFY(book.exposed());
    // Goes through every page with "Leer" as it is at load, so this also fails if the box ever
    // starts checked.
    for (int number = 1; number <= PageTable::pageCount; ++number)
        Clicks::click(book.ui.indexEntry(number));
    QVERIFY(book.speech->spoken.isEmpty());
}

void TestBookWindow::leerCheckedSpeaksTheTextOfTheBox()
{
    Book book;
    QVERIFY(book.exposed());
    QTest::mouseClick(book.ui.chkvoz, Qt::LeftButton);
    QVERIFY(book.ui.chkvoz->isChecked());
    QVERIFY(book.speech->spoken.isEmpty()); // checking it speaks nothing by itself

    Clicks::click(book.ui.lbldensidad);
    // The same entry twice on purpose: a page already shown is read again at each click.
    Clicks::click(book.ui.lbldensidad);
    QCOMPARE(book.speech->spoken.size(), 2);
    // What is spoken is the written text, without the joiners added for display. The two
    // comparisons tie it both to the box and to the page table.
    QCOMPARE(book.speech->spoken.at(0), book.ui.txttexto->writtenText());
    QCOMPARE(book.speech->spoken.at(1), PageTable::entry(3).text);

    QTest::mouseClick(book.ui.chkvoz, Qt::LeftButton);
    Clicks::click(book.ui.lblfluidos);
    // Still 2: the page is shown, but with the box unchecked again nothing is added.
    QCOMPARE(book.speech->spoken.size(), 2);
}

void TestBookWindow::greyedLeerDoesNotSpeak()
{
    Book book;
    QVERIFY(book.exposed());
    book.ui.chkvoz->setTristate(true);
    // Qt's isChecked() is also true for a partially checked box, so the window must compare with
    // the full Checked state for this test to pass.
    book.ui.chkvoz->setCheckState(Qt::PartiallyChecked);
    Clicks::click(book.ui.lblpascal);
    QVERIFY(book.speech->spoken.isEmpty());
}

void TestBookWindow::doubleClickShowsAndSpeaksOnce()
{
    Book book;
    QVERIFY(book.exposed());
    book.ui.chkvoz->setChecked(true);
    int textChanges = 0;
    // Connected after the window is loaded and before the gesture, so it counts only the changes
    // the double click causes.
    connect(book.ui.txttexto, &QPlainTextEdit::textChanged, this, [&] { ++textChanges; });
    // A double click brings two presses and two releases. Reacting to each of them would show the
    // page, and read it, twice.
    Clicks::doubleClick(book.ui.lblprensa);
    QCOMPARE(book.speech->spoken.size(), 1);
    QCOMPARE(book.ui.lbltitulo->text(), QStringLiteral("Prensa Hidráulica"));
    QCOMPARE(textChanges, 1);
}

void TestBookWindow::listsAreFilledAtLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Both ends are included: 95 to 225 makes 131 items, and 100 to 182 below makes 83.
    QTest::newRow("speed") << QStringLiteral("cmbspeed") << 131 << QStringLiteral("95")
                           << QStringLiteral("225");
    QTest::newRow("tone") << QStringLiteral("cmbtono") << 83 << QStringLiteral("100")
                          << QStringLiteral("182");
}

void TestBookWindow::listsAreFilledAtLoad()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Book book;
    auto *list = book.window.findChild<QComboBox *>(name);
    QVERIFY(list);
    QCOMPARE(list->count(), count);
    QCOMPARE(list->itemText(0), first);
    QCOMPARE(list->itemText(count - 1), last);
    // Together with the first item, the last one and the count, steps of one leave no room for a
    // gap or a duplicate.
    for (int i = 1; i < count; ++i)
        QCOMPARE(list->itemText(i).toInt(), list->itemText(i - 1).toInt() + 1);
    // No item is current although the field reads "100". That text is only a display, so the
    // speech control keeps its own setting until the user picks something.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QStringLiteral("100"));
    QVERIFY(list->isEditable());
}

void TestBookWindow::speedIsNotSetUntilPicked()
{
    Book book;
    QVERIFY(book.exposed());
    // Filling the lists and writing their starting text must not count as a pick.
    QVERIFY(book.speech->speeds.isEmpty());
    QVERIFY(book.speech->tones.isEmpty());
}

void TestBookWindow::pickingASpeedSetsIt_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("speed");
    QTest::newRow("slowest") << QStringLiteral("95") << 95;
    QTest::newRow("default speed") << QStringLiteral("175") << 175;
    QTest::newRow("fastest") << QStringLiteral("225") << 225;
}

void TestBookWindow::pickingASpeedSetsIt()
{
    QFETCH(QString, item);
    QFETCH(int, speed);
    Book book;
    QVERIFY(book.exposed());
    QVERIFY(pickFromList(book.ui.cmbspeed, item));
    // Comparing the whole list also checks that the speed is set once, and not again by a second
    // signal of the same pick.
    QCOMPARE(book.speech->speeds, QList<qint32>{speed});
    QCOMPARE(book.ui.cmbspeed->currentText(), item);
    // The two lists must not be crossed: a speed never arrives as a tone. pickingAToneSetsIt()
    // checks the other direction.
    QVERIFY(book.speech->tones.isEmpty());
}

void TestBookWindow::pickingAToneSetsIt()
{
    Book book;
    QVERIFY(book.exposed());
    QVERIFY(pickFromList(book.ui.cmbtono, QStringLiteral("150")));
    QCOMPARE(book.speech->tones, QList<qint32>{150});
    QVERIFY(book.speech->speeds.isEmpty());
}

// An editable list that loses the focus with one of its items' text in it is not a pick: tabbing
// past "Vel." with its "100" must leave espeak-ng's own speed alone.
void TestBookWindow::onlyAPickSetsTheVoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed"); // typed over the box's text first, unless empty
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<qint32>>("speeds");
    QTest::addColumn<QList<qint32>>("tones");

    const QList<qint32> none;
    // Keeps the rows short. The key is stored as an int, the type of its column, and turned back
    // into a Qt::Key by the test.
    const auto row = [](const char *tag, const char *name, const char *typed, Qt::Key key,
                        const QList<qint32> &speeds, const QList<qint32> &tones) {
        QTest::newRow(tag) << QString::fromLatin1(name) << QString::fromLatin1(typed) << int(key)
                           << speeds << tones;
    };
    row("Vel.: Tab past its 100", "cmbspeed", "", Qt::Key_Tab, none, none);
    row("Vel.: Shift+Tab past its 100", "cmbspeed", "", Qt::Key_Backtab, none, none);
    row("Vel.: 150 typed, then Tab", "cmbspeed", "150", Qt::Key_Tab, none, none);
    // Return confirms the typed text, and 150 is an item, so it counts as a pick; with Tab, in the
    // row above, the same text does not.
    row("Vel.: 150 typed, then Return", "cmbspeed", "150", Qt::Key_Return, {150}, none);
    // 300 is outside the list's 95 to 225, so even Return sets nothing.
    row("Vel.: 300 typed, then Return", "cmbspeed", "300", Qt::Key_Return, none, none);
    // No item is current at the start, so Down goes to the first one, 95, and not to the one after
    // the 100 shown.
    row("Vel.: Down from its 100", "cmbspeed", "", Qt::Key_Down, {95}, none);
    row("Tono: Tab past its 100", "cmbtono", "", Qt::Key_Tab, none, none);
    row("Tono: 150 typed, then Tab", "cmbtono", "150", Qt::Key_Tab, none, none);
    // The first tone is 100, the very text already in the field. The pick still has to set it, so
    // the window cannot rely on the text having changed.
    row("Tono: Down from its 100", "cmbtono", "", Qt::Key_Down, none, {100});
}

void TestBookWindow::onlyAPickSetsTheVoice()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QList<qint32>, speeds);
    QFETCH(QList<qint32>, tones);
    Book book;
    QVERIFY(book.exposed());
    book.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&book.window))
        QSKIP("the window does not become active on this platform, so nothing has the focus");
    auto *list = book.window.findChild<QComboBox *>(name);
    QVERIFY(list);
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(list->hasFocus());
    if (!typed.isEmpty()) {
        // Selects the starting "100" so that the typed text replaces it instead of being added to
        // it.
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list, typed);
        QCOMPARE(list->currentText(), typed);
    }
    // Shift goes with Backtab because that is how a keyboard sends it.
    QTest::keyClick(list, Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    // Both lists are compared in every row, so a value sent to the wrong setting fails too.
    QCOMPARE(book.speech->speeds, speeds);
    QCOMPARE(book.speech->tones, tones);
}

void TestBookWindow::textBoxIsReadOnlyButSelectable()
{
    Book book;
    QVERIFY(book.exposed());
    Clicks::click(book.ui.lblintroduccion);
    QPlainTextEdit *box = book.ui.txttexto;
    const QString text = box->toPlainText();
    QVERIFY(box->isReadOnly());
    box->setFocus();
    // Both typing and deleting are tried, and neither may change the page.
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->toPlainText(), text);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // The keyboard alone must be enough to select and copy the whole page, even though the box is
    // read-only.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TestBookWindow::newPageIsShownFromItsBeginning()
{
    Book book;
    QVERIFY(book.exposed());
    Clicks::click(book.ui.lblintroduccion);
    QScrollBar *scroll = book.ui.txttexto->verticalScrollBar();
    QVERIFY2(scroll->maximum() > 0, "the longest page should need scrolling");
    // Scrolled to the very end first: otherwise the 0 expected below would hold even if nothing
    // reset the position.
    scroll->setValue(scroll->maximum());
    Clicks::click(book.ui.lblvasoscomunicantes);
    QCOMPARE(scroll->value(), 0);
}

void TestBookWindow::focusOrder()
{
    Book book;
    QVERIFY(book.exposed());
    // The focus arrives only when the window becomes active, so it is polled. The chain starts at
    // the text box.
    QTRY_COMPARE(QApplication::focusWidget(), book.ui.txttexto);
    // The list ends with the text box again, so five Tabs prove that the order closes into a ring
    // with no other stop in it.
    const QList<QWidget *> expected{book.ui.chkvoz, book.ui.voz, book.ui.cmbspeed, book.ui.cmbtono,
                                    book.ui.txttexto};
    for (QWidget *next : expected) {
        // Each Tab goes to the widget that has the focus at that moment, so the test follows the
        // real chain and an unexpected stop shows up at its own step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // The editable lists give the focus to their text field.
        if (focused && focused->parentWidget() == next)
            focused = next;
        QCOMPARE(focused, next);
    }
}

void TestBookWindow::unavailableSpeechDisablesLeer()
{
    // The speech control is unavailable before the window loads, so the window has to read the
    // state at that point and not only follow later changes.
    Book book(SpeechControl::State::Unavailable);
    QVERIFY(book.exposed());
    QVERIFY(!book.ui.chkvoz->isEnabled());
    QCOMPARE(book.ui.voz->state(), VoiceView::State::Unavailable);
    // The rest of the book works.
    Clicks::click(book.ui.lblviscosidad);
    QCOMPARE(book.ui.lbltitulo->text(), QStringLiteral("Viscosidad"));
    QVERIFY(book.speech->spoken.isEmpty());
}

// "Leer", greyed, takes no focus and tells its reason only in a tooltip: the voice rectangle,
// reached by Tab, shows that tooltip, so that a user of the keyboard sees why.
void TestBookWindow::unavailableSpeechShowsWhyOnTheKeyboardFocus()
{
    Book book;
    QVERIFY(book.exposed());
    book.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&book.window))
        QSKIP("the window does not become active on this platform, so nothing has the focus");
    const QString reason = QStringLiteral("Lectura en voz alta no disponible: no hay salida de "
                                          "sonido.");
    book.speech->changeState(SpeechControl::State::Unavailable, reason);
    // The reason for the focus is given as Tab, because it is the keyboard's arrival that has to
    // bring the tooltip up.
    book.ui.voz->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), reason);
    // A tooltip is shared by the whole application, so it is put away before other tests look at
    // it.
    QToolTip::hideText();
}

void TestBookWindow::speechFailingLaterDisablesLeer()
{
    Book book;
    QVERIFY(book.exposed());
    // Checked first, so that the failure meets a box in use: it has to be disabled all the same.
    book.ui.chkvoz->setChecked(true);
    QVERIFY(book.ui.chkvoz->isEnabled());
    const QString reason = QStringLiteral("No hay salida de sonido.");
    book.speech->changeState(SpeechControl::State::Unavailable, reason);
    QVERIFY(!book.ui.chkvoz->isEnabled());
    QCOMPARE(book.ui.chkvoz->toolTip(), reason);
    QCOMPARE(book.ui.voz->toolTip(), reason);
    // The reason is also given as the accessible description, so it does not depend on seeing a
    // tooltip.
    QCOMPARE(book.ui.voz->accessibleDescription(), reason);
    QCOMPARE(book.ui.voz->state(), VoiceView::State::Unavailable);
    // The voice can come back. Any trace of the failure must then go: the box is enabled, its
    // tooltip is emptied and the voice rectangle explains how to stop instead.
    book.speech->changeState(SpeechControl::State::Speaking);
    QCOMPARE(book.ui.voz->state(), VoiceView::State::Speaking);
    QVERIFY(book.ui.chkvoz->isEnabled());
    QVERIFY(book.ui.chkvoz->toolTip().isEmpty());
    QCOMPARE(book.ui.voz->toolTip(),
             QStringLiteral("Haga clic aquí o pulse Esc para dejar de leer"));
}

void TestBookWindow::showingAPageTriesALostVoiceAgain_data()
{
    QTest::addColumn<SpeechControl::State>("state");
    QTest::addColumn<bool>("leer");
    QTest::addColumn<int>("retries");
    // Showing a page retries the voice whether or not "Leer" is checked; only the state decides.
    // With a voice that works there must be no retry, whether it is idle or speaking.
    QTest::newRow("unavailable, Leer unchecked") << SpeechControl::State::Unavailable << false << 1;
    QTest::newRow("unavailable, Leer checked") << SpeechControl::State::Unavailable << true << 1;
    QTest::newRow("idle") << SpeechControl::State::Idle << true << 0;
    QTest::newRow("speaking") << SpeechControl::State::Speaking << true << 0;
}

void TestBookWindow::showingAPageTriesALostVoiceAgain()
{
    QFETCH(SpeechControl::State, state);
    QFETCH(bool, leer);
    QFETCH(int, retries);
    Book book;
    QVERIFY(book.exposed());
    book.ui.chkvoz->setChecked(leer); // checked before the voice was lost
    book.speech->changeState(state);
    Clicks::click(book.ui.lbldensidad);
    QCOMPARE(book.speech->retries, retries);
    // In the row with the lost voice the box is greyed but still checked, and the page must
    // nevertheless be handed to the speech control once.
    QCOMPARE(book.speech->spoken.size(), leer ? 1 : 0);
}

void TestBookWindow::clickOnTheVoiceStopsTheReading()
{
    Book book;
    QVERIFY(book.exposed());
    book.ui.chkvoz->setChecked(true);
    Clicks::click(book.ui.lbldensidad);
    book.speech->changeState(SpeechControl::State::Speaking);
    // Puts a mark on the page, so the check after the click can show that stopping removes it.
    book.speech->reachWord(0, 8);
    QVERIFY(!book.ui.txttexto->extraSelections().isEmpty());

    Clicks::click(book.ui.voz);
    QCOMPARE(book.speech->stops, 1);
    QVERIFY(book.ui.txttexto->extraSelections().isEmpty());
    QCOMPARE(book.ui.voz->state(), VoiceView::State::Idle);
    // "Leer" stays as it was: the next page is read.
    QVERIFY(book.ui.chkvoz->isChecked());
    Clicks::click(book.ui.lblfluidos);
    QCOMPARE(book.speech->spoken.size(), 2);
    QCOMPARE(book.speech->spoken.last(), PageTable::entry(2).text);
}

void TestBookWindow::gesturesThatAreNotAClickOnTheVoiceDoNotStop()
{
    Book book;
    QVERIFY(book.exposed());
    // The events go to the window and not to a widget, so Qt itself decides who receives them. A
    // button pressed on one control and released on another then behaves as it does for a user.
    QWindow *window = book.window.windowHandle();
    VoiceView *voice = book.ui.voz;
    Clicks::click(voice, Qt::RightButton);
    QCOMPARE(book.speech->stops, 0);
    // Pressed on the voice, released beside it.
    QTest::mousePress(window, Qt::LeftButton, {}, Clicks::centreInWindow(voice));
    QTest::mouseMove(window, Clicks::centreInWindow(book.ui.cmbspeed));
    QTest::mouseRelease(window, Qt::LeftButton, {}, Clicks::centreInWindow(book.ui.cmbspeed));
    QCOMPARE(book.speech->stops, 0);
    // Pressed beside it, released on it.
    QTest::mousePress(window, Qt::LeftButton, {}, Clicks::centreInWindow(book.ui.lbltono));
    QTest::mouseRelease(window, Qt::LeftButton, {}, Clicks::centreInWindow(voice));
    QCOMPARE(book.speech->stops, 0);
    // The counter-check: a complete left click still stops the reading, so the zeros above do not
    // come from a control that ignores everything.
    Clicks::click(voice);
    QCOMPARE(book.speech->stops, 1);
}

namespace {

// The marked stretch of the page text, or an empty string.
QString markedText(QPlainTextEdit *box)
{
    // The mark is an extra selection of the box, apart from the user's own selection and from the
    // document's text.
    const auto marks = box->extraSelections();
    return marks.isEmpty() ? QString() : marks.first().cursor.selectedText();
}

// A page read aloud, with a word index: start positions of the words of the text.
struct ReadPage
{
    // Checks "Leer" and clicks the entry, so the page shown is the one being read. The window must
    // already be exposed. The text is copied, so positions keep referring to this page after
    // another one is shown.
    ReadPage(Book &book, LabelButton *entry)
    {
        book.ui.chkvoz->setChecked(true);
        Clicks::click(entry);
        text = book.ui.txttexto->writtenText();
    }

    // Gives the first occurrence, as a position in the written text, or -1 when the word is
    // absent.
    int find(const QString &word) const { return int(text.indexOf(word)); }

    QString text;
};

} // namespace

void TestBookWindow::spokenWordIsMarked()
{
    Book book;
    QVERIFY(book.exposed());
    ReadPage page(book, book.ui.lblpascal);
    const int position = page.find(QStringLiteral("Pascal"));
    QVERIFY(position >= 0);
    // The speech control reports a position in the written text and a length: "Pascal" has 6
    // characters, and "establece" below has 9.
    book.speech->reachWord(position, 6);
    QCOMPARE(markedText(book.ui.txttexto), QStringLiteral("Pascal"));
    const int next = page.find(QStringLiteral("establece"));
    book.speech->reachWord(next, 9);
    QCOMPARE(markedText(book.ui.txttexto), QStringLiteral("establece"));
    // The mark moves with the reading: the former one is replaced, not kept beside the new one.
    QCOMPARE(book.ui.txttexto->extraSelections().size(), 1);
    // What the user sees: the word's background is the marker colour.
    QTextCursor wordStart(book.ui.txttexto->document());
    wordStart.setPosition(next);
    const QRect wordRect = book.ui.txttexto->cursorRect(wordStart);
    const QImage shown = book.ui.txttexto->viewport()->grab().toImage();
    // The pixel lies just inside the word's left edge and close to its bottom, where the letter
    // "e" does not reach, so it shows the background.
    QCOMPARE(shown.pixel(wordRect.left() + 2, wordRect.bottom() - 1), qRgb(0xFF, 0xE0, 0x66));
}

void TestBookWindow::formulaSymbolIsMarkedWhereItIsWritten_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("before");
    // "P=F2/S2" on page 11, shown with a word joiner after the slash.
    QTest::newRow("before the joiner") << QStringLiteral("F2") << QStringLiteral("P=");
    // The joiner after the slash is in the box but not in the written text, so S2 stands further
    // on in the document than its written position says. Used unchanged, that position would mark
    // the slash or the joiner.
    QTest::newRow("after the joiner") << QStringLiteral("S2") << QStringLiteral("P=F2/");
    // The shift does not end with the formula: every word after it is displaced as well.
    QTest::newRow("after the formula") << QStringLiteral("Según") << QStringLiteral("P=F2/S2. ");
}

void TestBookWindow::formulaSymbolIsMarkedWhereItIsWritten()
{
    QFETCH(QString, symbol);
    QFETCH(QString, before);
    Book book;
    QVERIFY(book.exposed());
    ReadPage page(book, book.ui.lblprensa);
    // The text before the symbol picks out the right occurrence. If it is not found, find() gives
    // -1 and the sum falls short: for "P=" it is -1 + 2 = 1, below the 2 that the next check asks
    // for.
    const int position = page.find(before + symbol) + int(before.size());
    QVERIFY(position >= int(before.size()));
    book.speech->reachWord(position, int(symbol.size()));
    QCOMPARE(markedText(book.ui.txttexto), symbol);
}

void TestBookWindow::markLeavesTextAndSelectionAlone()
{
    Book book;
    QVERIFY(book.exposed());
    ReadPage page(book, book.ui.lblintroduccion);
    PageTextBox *box = book.ui.txttexto;
    QTextCursor selection(box->document());
    selection.setPosition(3);
    // Anchor at 3, cursor at 20: a selection such as a user makes while the page is being read.
    selection.setPosition(20, QTextCursor::KeepAnchor);
    box->setTextCursor(selection);
    const QString selected = box->textCursor().selectedText();

    book.speech->reachWord(page.find(QStringLiteral("hidrostática")), 12);
    // The mark may not touch the text, the read-only state or the selection. Marking by moving the
    // box's own cursor would lose the selection.
    QCOMPARE(box->writtenText(), page.text);
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->textCursor().selectedText(), selected);
    QCOMPARE(box->textCursor().selectionStart(), 3);
}

void TestBookWindow::markFollowsTheWordOutOfView()
{
    Book book;
    QVERIFY(book.exposed());
    ReadPage page(book, book.ui.lblintroduccion);
    QPlainTextEdit *box = book.ui.txttexto;
    QScrollBar *scroll = box->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), 0);

    // The last word starts after the last space. The length given below leaves out the text's
    // final character.
    const int lastWord = int(page.text.lastIndexOf(QLatin1Char(' '))) + 1;
    book.speech->reachWord(lastWord, int(page.text.size()) - lastWord - 1);
    const QRect word = box->cursorRect(box->extraSelections().first().cursor);
    QVERIFY(scroll->value() > 0);
    // Scrolling at all is not enough: the marked word must lie between the top and the bottom of
    // the viewport.
    QVERIFY(word.top() >= 0);
    QVERIFY(word.bottom() <= box->viewport()->height());

    // Back to the first word: the box scrolls up again.
    book.speech->reachWord(0, 2);
    QCOMPARE(scroll->value(), 0);
}

void TestBookWindow::markClears_data()
{
    QTest::addColumn<bool>("byEngine");
    QTest::newRow("speech ends or is interrupted") << true;
    QTest::newRow("another page is shown") << false;
}

void TestBookWindow::markClears()
{
    QFETCH(bool, byEngine);
    Book book;
    QVERIFY(book.exposed());
    ReadPage page(book, book.ui.lblviscosidad);
    book.speech->reachWord(0, 2);
    // Makes sure there is a mark to lose, or the last check would pass without proving anything.
    QVERIFY(!markedText(book.ui.txttexto).isEmpty());
    if (byEngine) {
        book.speech->clearWords();
    } else {
        // Unchecked before the next page is shown, so no new reading starts and the mark has to go
        // because of the page change alone.
        book.ui.chkvoz->setChecked(false);
        Clicks::click(book.ui.lbldensidad);
    }
    QVERIFY(book.ui.txttexto->extraSelections().isEmpty());
}

void TestBookWindow::wordsOfAnotherPageAreNotMarked()
{
    // With "Leer" unchecked the speech under way goes on, but it belongs to the old page.
    Book book;
    QVERIFY(book.exposed());
    ReadPage page(book, book.ui.lblintroduccion);
    book.ui.chkvoz->setChecked(false);
    Clicks::click(book.ui.lbldensidad);
    book.speech->reachWord(40, 5);
    QVERIFY(book.ui.txttexto->extraSelections().isEmpty());
    // Words beyond the end of the text shown are ignored too.
    book.ui.chkvoz->setChecked(true);
    // Shown again with "Leer" checked, so the reading now belongs to this page. Otherwise the word
    // would be ignored for the other reason, and the check of its position would go untested.
    Clicks::click(book.ui.lbldensidad);
    book.speech->reachWord(5000, 5);
    QVERIFY(book.ui.txttexto->extraSelections().isEmpty());
}

void TestBookWindow::voiceIsDrawnOverTheEllipse()
{
    Book book(SpeechControl::State::Speaking);
    QVERIFY(book.exposed());
    QCOMPARE(book.ui.Shape1->geometry(), QRect(624, 448, 49, 41));
    QCOMPARE(book.ui.voz->geometry(), book.ui.Shape1->geometry());
    // The ellipse is decoration and must not take the mouse from the controls around it.
    QVERIFY(book.ui.Shape1->testAttribute(Qt::WA_TransparentForMouseEvents));
    // voz is stacked over the ellipse: its blue reading face shows as painted, beside the
    // speaker's mouth, not the white of the ellipse's inverted black fill.
    const QList<QObject *> children = book.window.children();
    // Sibling widgets are stacked in the order of their parent's children, so the later one is
    // painted on top.
    QVERIFY(children.indexOf(book.ui.Shape1) < children.indexOf(book.ui.voz));
    const QImage shown = book.window.grab(book.ui.Shape1->geometry()).toImage();
    // The middle of the 49 × 41 rectangle, pixel 24, 20. Grabbing from the window, not from voz
    // alone, includes what the stacking does to the result.
    QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(0x24, 0x5E, 0xA8));
}

void TestBookWindow::colours()
{
    Book book;
    QVERIFY(book.exposed());
    QCOMPARE(book.ui.lbltitulo->palette().color(QPalette::WindowText).rgb(),
             qRgb(0x00, 0x00, 0xC0));
    // Neighbouring entries, pages 3 and 2, have different backgrounds, so one colour applied to
    // the whole index would fail.
    QCOMPARE(book.ui.lbldensidad->background(), ColourCode::WindowBackground);
    QCOMPARE(book.ui.lblfluidos->background(), ColourCode::White);
    // The text box is filled with the window's background colour, not with white.
    QCOMPARE(book.ui.txttexto->palette().color(QPalette::Base),
             ColourCode::toColor(ColourCode::WindowBackground));
}

QTEST_MAIN(TestBookWindow)
#include "tst_bookwindow.moc"
