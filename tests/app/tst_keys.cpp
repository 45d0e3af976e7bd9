// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundRecorder.h"
#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "ColourCode.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "LabelButton.h"
#include "ProgramWindows.h"
#include "RecordingSpeech.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A key with its modifiers, because the code alone does not tell keypad keys apart: the keypad's 1
// is also Key_1, with KeypadModifier. Being a plain aggregate, it can be written in braces in the
// rows.
struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Sends the press and the release straight to the widget and returns once they are handled. What
// the window puts off, such as the click behind a label, has not happened yet, so callers have to
// wait for it.
void press(QWidget *focus, Key key)
{
    QTest::keyClick(focus, key.key, key.modifiers);
}

// The widget that gets the keys when this control has the focus (an editable list's field).
QWidget *keyTarget(QWidget *control)
{
    // An editable list shows its text in a field of its own, and typed keys have to be sent there;
    // a list without a field takes them itself.
    if (auto *list = qobject_cast<QComboBox *>(control); list && list->lineEdit())
        return list->lineEdit();
    return control;
}

// Focus and shortcuts need an active window, and showing it is not enough. The result is false
// when activation does not come in time, so callers check it before sending keys.
bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Presses the key and checks that it clicks the button once, as a mouse click does: the press
// colour first, then the release colour, then the action.
void checkKeyClick(QWidget *target, Key key, LabelButton *button, quint32 releaseColour)
{
    // Both observers are set up before the key is sent, because the press colour is set while
    // press() is still running and would otherwise be missed.
    QSignalSpy clicked(button, &LabelButton::clicked);
    BackgroundRecorder colours(button);
    press(target, key);
    QCOMPARE(button->background(), LabelButton::pressColour);
    QCOMPARE(clicked.count(), 0); // the press colour shows before the action, as with the mouse
    QTRY_COMPARE(clicked.count(), 1);
    // The exact list rules out a skipped press colour, a wrong release colour and a second click,
    // which would add colours of its own.
    QCOMPARE(colours.backgrounds, (QList<quint32>{LabelButton::pressColour, releaseColour}));
    // A second click could still be on its way when the count first reaches 1, so the count is
    // read again after a pause.
    QTest::qWait(150);
    QCOMPARE(clicked.count(), 1);
}

const Key ctrlPageDown{Qt::Key_PageDown, Qt::ControlModifier};
const Key ctrlPageUp{Qt::Key_PageUp, Qt::ControlModifier};

} // namespace

// Lets Key be a column type for addColumn and QFETCH. The macro has to stand at global scope,
// outside the unnamed namespace, and ahead of the first table that uses the type.
Q_DECLARE_METATYPE(Key)

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared. One ending in _data is no test itself: it
    // fills the table for the slot of the same name, which then runs once per row.
    void coverKeysClickAbrirLibro_data();
    void coverKeysClickAbrirLibro();
    void bookKeysClickTheirLabel_data();
    void bookKeysClickTheirLabel();
    void pageKeysStepThroughThePages_data();
    void pageKeysStepThroughThePages();
    void pageKeysStopAtTheEnds_data();
    void pageKeysStopAtTheEnds();
    void quickPageKeysCountFromThePendingPage();
    void numberKeysShowTheirPage_data();
    void numberKeysShowTheirPage();
    void oneWaitsForASecondDigit();
    void numberKeysTypeIntoTheLists_data();
    void numberKeysTypeIntoTheLists();
    void pageUpAndDownWithoutCtrlScrollTheText();
    void escapeStopsReading_data();
    void escapeStopsReading();
    void keyOnTheVoiceStopsReading_data();
    void keyOnTheVoiceStopsReading();
    void returnInABoxOrOnTheOptionCalculates_data();
    void returnInABoxOrOnTheOptionCalculates();
    void escapeClosesTheCalculator_data();
    void escapeClosesTheCalculator();
    void ctrlRResetsTheCalculator();
    void keysAreNamedForUsers_data();
    void keysAreNamedForUsers();
    void applicationFollowsTheKeys();
};

void TestKeys::coverKeysClickAbrirLibro_data()
{
    QTest::addColumn<Key>("key");
    QTest::newRow("return") << Key{Qt::Key_Return, Qt::NoModifier};
    QTest::newRow("keypad enter") << Key{Qt::Key_Enter, Qt::KeypadModifier};
    QTest::newRow("space") << Key{Qt::Key_Space, Qt::NoModifier};
}

// The key goes to the cover itself, not to a control in it, and the window has to turn it into the
// label's click. Counting openBookClicked as well shows that the click leads to one request to
// open the book.
void TestKeys::coverKeysClickAbrirLibro()
{
    QFETCH(Key, key);
    CoverWindow cover;
    QVERIFY(showActive(&cover));
    QSignalSpy opened(&cover, &CoverWindow::openBookClicked);

    checkKeyClick(&cover, key, control<LabelButton>(cover, u"lblabrirlibro"),
                  ColourCode::LightYellow);
    // A failed QCOMPARE inside checkKeyClick leaves only that helper, not this test. Without this
    // check the test would go on and report a second failure that merely follows from the first.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(opened.count(), 1);
}

// Crosses five focus positions with five keys and adds one row, 26 in all. Ctrl+Home and Ctrl+End
// also move the cursor in a text box, so these rows check that the window's use of them wins in
// the listed controls.
void TestKeys::bookKeysClickTheirLabel_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("label");

    const QString focusable[]
            = {QStringLiteral("txttexto"), QStringLiteral("chkvoz"), QStringLiteral("voz"),
               QStringLiteral("cmbspeed"), QStringLiteral("cmbtono")};
    for (const QString &focus : focusable) {
        const QByteArray in = " in " + focus.toLatin1();
        QTest::newRow(("ctrl+pagedown" + in).constData())
                << ctrlPageDown << focus << QStringLiteral("lblintroduccion");
        QTest::newRow(("f9" + in).constData())
                << Key{Qt::Key_F9, Qt::NoModifier} << focus << QStringLiteral("txtcalculo");
        QTest::newRow(("ctrl+q" + in).constData())
                << Key{Qt::Key_Q, Qt::ControlModifier} << focus << QStringLiteral("lblsalir");
        QTest::newRow(("ctrl+home" + in).constData()) << Key{Qt::Key_Home, Qt::ControlModifier}
                                                      << focus << QStringLiteral("lblintroduccion");
        QTest::newRow(("ctrl+end" + in).constData())
                << Key{Qt::Key_End, Qt::ControlModifier} << focus << QStringLiteral("lblautores");
    }
    // No page has been shown when the key comes. Stepping back then goes to the first entry, just
    // as stepping forward does in the rows above.
    QTest::newRow("ctrl+pageup before any page")
            << ctrlPageUp << QStringLiteral("txttexto") << QStringLiteral("lblintroduccion");
}

void TestKeys::bookKeysClickTheirLabel()
{
    QFETCH(Key, key);
    QFETCH(QString, focus);
    QFETCH(QString, label);
    BookWindow book(new RecordingSpeech);
    QVERIFY(showActive(&book));
    auto *control = book.findChild<QWidget *>(focus);
    auto *button = book.findChild<LabelButton *>(label);
    QVERIFY(control && button);
    control->setFocus();
    QTRY_VERIFY(control->hasFocus() || keyTarget(control)->hasFocus());

    checkKeyClick(keyTarget(control), key, button, ColourCode::White);
}

void TestKeys::pageKeysStepThroughThePages_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("next from 1") << 1 << ctrlPageDown << 2;
    QTest::newRow("next from 11") << 11 << ctrlPageDown << 12;
    QTest::newRow("previous from 12") << 12 << ctrlPageUp << 11;
    QTest::newRow("previous from 2") << 2 << ctrlPageUp << 1;
}

void TestKeys::pageKeysStepThroughThePages()
{
    QFETCH(int, shown);
    QFETCH(Key, key);
    QFETCH(int, expected);
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    ui.chkvoz->setChecked(true);
    book.showPage(shown);
    // With chkvoz checked, showPage has already had a page read. Emptying the list leaves just the
    // reading that the key causes, so the size below is 1 and not 2.
    speech->spoken.clear();

    press(ui.txttexto, key);
    QTRY_COMPARE(ui.lblpagina->text(), QStringLiteral("Página %1").arg(expected));
    QCOMPARE(speech->spoken.size(), 1); // the page is read as its click reads it
}

void TestKeys::pageKeysStopAtTheEnds_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<Key>("key");
    QTest::newRow("next on the last page") << 12 << ctrlPageDown;
    QTest::newRow("previous on the first page") << 1 << ctrlPageUp;
}

void TestKeys::pageKeysStopAtTheEnds()
{
    QFETCH(int, shown);
    QFETCH(Key, key);
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    ui.chkvoz->setChecked(true);
    book.showPage(shown);
    speech->spoken.clear();
    // Watches the entry of the page already on show: a key that clicked it again would leave the
    // page label as it was, but would read the page once more.
    QSignalSpy clicked(ui.indexEntry(shown), &LabelButton::clicked);

    press(ui.txttexto, key);
    QTest::qWait(200);
    QCOMPARE(ui.lblpagina->text(), QStringLiteral("Página %1").arg(shown));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(speech->spoken.isEmpty());
    // A key that does nothing must leave no label in the press colour. The rows show pages 12 and
    // 1, not 3, so lbldensidad is expected in WindowBackground and the other labels in White.
    for (LabelButton *entry : book.findChildren<LabelButton *>())
        QCOMPARE(entry->background(), entry == ui.lbldensidad && shown != 3
                                              ? ColourCode::WindowBackground
                                              : ColourCode::White);
}

// Sends three keys without waiting, starting with no page shown. Each has to count from the page
// that the key before it asked for, which gives 1, 2, 3; counted from the page on show, they would
// all aim at page 1. The pages passed on the way are read too, hence three readings.
void TestKeys::quickPageKeysCountFromThePendingPage()
{
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    ui.chkvoz->setChecked(true);
    for (int i = 0; i < 3; ++i)
        press(ui.txttexto, ctrlPageDown); // faster than the press colour lasts
    QTRY_COMPARE(ui.lblpagina->text(), QStringLiteral("Página 3"));
    QTest::qWait(150);
    QCOMPARE(ui.lblpagina->text(), QStringLiteral("Página 3"));
    QCOMPARE(speech->spoken.size(), 3);
}

void TestKeys::numberKeysShowTheirPage_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("expected");
    const Key one{Qt::Key_1, Qt::NoModifier};
    const QList<Key> twelve{one, Key{Qt::Key_2, Qt::NoModifier}};
    // The figure beside page 9 takes the arrows, Home and End, but not digits.
    for (const char *focus : {"txttexto", "chkvoz", "voz", "picfigura"}) {
        // The pages end at 12, so 7 cannot begin a longer number and is complete in itself.
        QTest::addRow("7 in %s", focus)
                << QString::fromLatin1(focus) << QList<Key>{{Qt::Key_7, Qt::NoModifier}} << 7;
        QTest::addRow("1 and 2 in %s", focus) << QString::fromLatin1(focus) << twelve << 12;
    }
    QTest::newRow("keypad 1 and 0")
            << QStringLiteral("txttexto")
            << QList<Key>{{Qt::Key_1, Qt::KeypadModifier}, {Qt::Key_0, Qt::KeypadModifier}} << 10;
    // There is no page 13, so the 3 cannot complete the 1: the first digit shows page 1 and the
    // second shows page 3.
    QTest::newRow("1 and 3: page 3 after page 1")
            << QStringLiteral("txttexto") << QList<Key>{one, {Qt::Key_3, Qt::NoModifier}} << 3;
}

void TestKeys::numberKeysShowTheirPage()
{
    QFETCH(QString, focus);
    QFETCH(QList<Key>, keys);
    QFETCH(int, expected);
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    book.resize(1366, 768); // room for the figure beside the book
    book.showPage(9); // the page with a figure
    auto *control = book.findChild<QWidget *>(focus);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    // Created after showPage(9), so that only the clicks caused by the keys are counted.
    QSignalSpy clicked(ui.indexEntry(expected), &LabelButton::clicked);

    for (const Key &key : keys)
        press(control, key);
    QTRY_COMPARE(ui.lblpagina->text(), QStringLiteral("Página %1").arg(expected));
    QCOMPARE(clicked.count(), 1); // as a click on its entry shows it
    // The focus stays, unless it was on the figure of page 9, which goes with its page.
    QVERIFY(control->hasFocus() || (control == ui.picfigura && !control->isVisible()));
}

// 1 may begin 10, 11 or 12: page 1 is shown once no second digit has come for about a second.
void TestKeys::oneWaitsForASecondDigit()
{
    BookWindow book(new RecordingSpeech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    book.showPage(5);
    press(ui.txttexto, {Qt::Key_1, Qt::NoModifier});
    // Half a second is within the waiting time, so page 5 must still be there. The limit of 2000
    // ms below is shorter than the default of QTRY_COMPARE, so page 1 has to come between about
    // 0.5 and 2.5 seconds after the key.
    QTest::qWait(500);
    QCOMPARE(ui.lblpagina->text(), QStringLiteral("Página 5"));
    QTRY_COMPARE_WITH_TIMEOUT(ui.lblpagina->text(), QStringLiteral("Página 1"), 2000);
}

// The lists take digits as their text: no page is shown.
void TestKeys::numberKeysTypeIntoTheLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("cmbspeed") << QStringLiteral("cmbspeed");
    QTest::newRow("cmbtono") << QStringLiteral("cmbtono");
}

void TestKeys::numberKeysTypeIntoTheLists()
{
    QFETCH(QString, list);
    BookWindow book(new RecordingSpeech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    book.showPage(5);
    auto *combo = book.findChild<QComboBox *>(list);
    QVERIFY(combo);
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus() || keyTarget(combo)->hasFocus());
    // Ctrl+A selects the field's text so that the 7 replaces it; otherwise the digit would join
    // the text already there and the compare with "7" would fail.
    QTest::keyClick(keyTarget(combo), Qt::Key_A, Qt::ControlModifier);
    press(keyTarget(combo), {Qt::Key_7, Qt::NoModifier});
    QCOMPARE(combo->currentText(), QStringLiteral("7"));
    // Longer than the second or so that a digit may be held back, so a page change caused by the 7
    // would have shown by now.
    QTest::qWait(1200);
    QCOMPARE(ui.lblpagina->text(), QStringLiteral("Página 5"));
}

void TestKeys::pageUpAndDownWithoutCtrlScrollTheText()
{
    BookWindow book(new RecordingSpeech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    book.showPage(1); // the longest page: more than a box full
    QScrollBar *scroll = ui.txttexto->verticalScrollBar();
    // Without a scroll range the keys could not move anything and the checks below would mean
    // nothing.
    QVERIFY(scroll->maximum() > 0);
    ui.txttexto->setFocus();

    press(ui.txttexto, {Qt::Key_PageDown, Qt::NoModifier});
    QVERIFY(scroll->value() > 0);
    press(ui.txttexto, {Qt::Key_PageUp, Qt::NoModifier});
    QCOMPARE(scroll->value(), 0);
    // Gives a page click time to arrive, in case the keys also acted as their Ctrl versions do.
    QTest::qWait(150);
    QCOMPARE(ui.lblpagina->text(), QStringLiteral("Página 1"));
}

void TestKeys::escapeStopsReading_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in txttexto") << QStringLiteral("txttexto");
    QTest::newRow("in chkvoz") << QStringLiteral("chkvoz");
    QTest::newRow("in voz") << QStringLiteral("voz");
    QTest::newRow("in cmbspeed") << QStringLiteral("cmbspeed");
}

void TestKeys::escapeStopsReading()
{
    QFETCH(QString, focus);
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    ui.chkvoz->setChecked(true);
    book.showPage(2);
    // The test plays the part of the voice: it sets the speaking state and reports a word reached,
    // which makes the window mark that word. The one extra selection is the mark whose removal is
    // checked after Escape.
    speech->changeState(SpeechControl::State::Speaking);
    speech->reachWord(0, 7);
    QCOMPARE(ui.txttexto->extraSelections().size(), 1);
    auto *control = book.findChild<QWidget *>(focus);
    control->setFocus();

    press(keyTarget(control), {Qt::Key_Escape, Qt::NoModifier});
    QCOMPARE(speech->stops, 1);
    QCOMPARE(speech->state(), SpeechControl::State::Idle);
    QVERIFY(ui.txttexto->extraSelections().isEmpty());
    QVERIFY(ui.chkvoz->isChecked()); // the next page shown is read again
    book.showPage(3);
    QCOMPARE(speech->spoken.size(), 2);
}

void TestKeys::keyOnTheVoiceStopsReading_data()
{
    QTest::addColumn<Key>("key");
    QTest::newRow("space") << Key{Qt::Key_Space, Qt::NoModifier};
    QTest::newRow("return") << Key{Qt::Key_Return, Qt::NoModifier};
}

// Unlike a label's click, the stop takes effect while press() runs, so it is compared at once.
// That chkvoz stays checked means that only the current reading ends, as with Escape.
void TestKeys::keyOnTheVoiceStopsReading()
{
    QFETCH(Key, key);
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    QVERIFY(showActive(&book));
    const BookControls ui(book);
    ui.chkvoz->setChecked(true);
    book.showPage(2);
    speech->changeState(SpeechControl::State::Speaking);
    ui.voz->setFocus();

    press(ui.voz, key);
    QCOMPARE(speech->stops, 1);
    QCOMPARE(speech->state(), SpeechControl::State::Idle);
    QVERIFY(ui.chkvoz->isChecked());
}

// In a box, or on the option just chosen, as Return works in a dialog.
void TestKeys::returnInABoxOrOnTheOptionCalculates_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Key>("key");
    for (const char *box : {"txtf1", "txts1", "txtf2", "txts2", "optf1"}) {
        QTest::newRow((QByteArray("return in ") + box).constData())
                << QString::fromLatin1(box) << Key{Qt::Key_Return, Qt::NoModifier};
        QTest::newRow((QByteArray("keypad enter in ") + box).constData())
                << QString::fromLatin1(box) << Key{Qt::Key_Enter, Qt::KeypadModifier};
    }
}

void TestKeys::returnInABoxOrOnTheOptionCalculates()
{
    QFETCH(QString, box);
    QFETCH(Key, key);
    CalculatorWindow calculator;
    QVERIFY(showActive(&calculator));
    const CalculatorControls ui(calculator);
    // With optf1 chosen, txtf1 is the value to work out. F1 / S1 = F2 / S2 gives 1000 * 2 / 50 =
    // 40.
    ui.optf1->setChecked(true);
    ui.txts1->setText(QStringLiteral("2"));
    ui.txtf2->setText(QStringLiteral("1000"));
    ui.txts2->setText(QStringLiteral("50"));
    auto *focus = calculator.findChild<QWidget *>(box);
    focus->setFocus();

    checkKeyClick(focus, key, ui.lblcalc, ColourCode::White);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ui.txtf1->text(), QStringLiteral("40"));
}

void TestKeys::escapeClosesTheCalculator_data()
{
    QTest::addColumn<QString>("focus");
    for (const char *control : {"optf1", "opts2", "txtf1", "txts2"})
        QTest::newRow((QByteArray("in ") + control).constData()) << QString::fromLatin1(control);
}

void TestKeys::escapeClosesTheCalculator()
{
    QFETCH(QString, focus);
    CalculatorWindow calculator;
    QVERIFY(showActive(&calculator));
    const CalculatorControls ui(calculator);
    auto *control = calculator.findChild<QWidget *>(focus);
    control->setFocus();
    // The test counts the window's request to be closed and does not look at whether the window
    // goes; applicationFollowsTheKeys checks that with the whole program.
    QSignalSpy closed(&calculator, &CalculatorWindow::closeClicked);

    checkKeyClick(control, {Qt::Key_Escape, Qt::NoModifier}, ui.lblcerrar, ColourCode::White);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(closed.count(), 1);
}

void TestKeys::ctrlRResetsTheCalculator()
{
    CalculatorWindow calculator;
    QVERIFY(showActive(&calculator));
    const CalculatorControls ui(calculator);
    // Values other than 0, so that the reset has something to undo.
    ui.txtf2->setText(QStringLiteral("1000"));
    ui.txts2->setText(QStringLiteral("50"));
    ui.txtf2->setFocus();

    checkKeyClick(ui.txtf2, {Qt::Key_R, Qt::ControlModifier}, ui.lblreset, ColourCode::White);
    if (QTest::currentTestFailed())
        return;
    for (QLineEdit *box : {ui.txtf1, ui.txts1, ui.txtf2, ui.txts2})
        QCOMPARE(box->text(), QStringLiteral("0"));
}

void TestKeys::keysAreNamedForUsers_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("keyName");
    // The plain literals reach the QString columns as UTF-8, which the accent in Pág depends on.
    // The key names are those of a Spanish keyboard, where Av Pág is Page Down and Re Pág is Page
    // Up.
    QTest::newRow("Abrir Libro") << WindowKind::Cover << "lblabrirlibro"
                                 << "Intro o Espacio";
    QTest::newRow("an index entry") << WindowKind::Book << "lblfluidos"
                                    << "Ctrl+Av Pág";
    QTest::newRow("the last index entry") << WindowKind::Book << "lblautores"
                                          << "Ctrl+Re Pág";
    QTest::newRow("the calculator") << WindowKind::Book << "txtcalculo"
                                    << "F9";
    QTest::newRow("Salir") << WindowKind::Book << "lblsalir"
                           << "Ctrl+Q";
    QTest::newRow("Calcular") << WindowKind::Calculator << "lblcalc"
                              << "Intro";
    QTest::newRow("Reset") << WindowKind::Calculator << "lblreset"
                           << "Ctrl+R";
    QTest::newRow("Cerrar") << WindowKind::Calculator << "lblcerrar"
                            << "Esc";
}

void TestKeys::keysAreNamedForUsers()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, label);
    QFETCH(QString, keyName);
    const std::unique_ptr<PictureWindow> window = makeWindow(kind);
    auto *button = control<LabelButton>(*window, label);
    // The tip may say more than the key, so only the key's name is looked for. The accessible
    // description has to equal the whole tip, so that a screen reader tells its users the same.
    QVERIFY2(button->toolTip().contains(keyName), qPrintable(button->toolTip()));
    QCOMPARE(button->accessibleDescription(), button->toolTip());
}

// Walks through the program from the cover to the book, to the calculator, back to the book and
// out. The order matters: each key needs the window that the steps before it have opened and made
// active.
void TestKeys::applicationFollowsTheKeys()
{
    Booklet application([] { return new RecordingSpeech; });
    application.start();
    QVERIFY(QTest::qWaitForWindowActive(application.cover()));

    QTest::keyClick(application.cover(), Qt::Key_Return);
    // The pointer is tested first because the book may not exist until the key has taken effect;
    // the calculator is treated the same way below.
    QTRY_VERIFY(application.book() && application.book()->isVisible());
    QTRY_VERIFY(!application.cover()->isVisible());
    BookWindow *book = application.book();
    QVERIFY(QTest::qWaitForWindowActive(book));

    auto *bookText = control<QPlainTextEdit>(*book, u"txttexto");
    QTest::keyClick(bookText, Qt::Key_F9);
    QTRY_VERIFY(application.calculator() && application.calculator()->isVisible());
    CalculatorWindow *calculator = application.calculator();
    QVERIFY(QTest::qWaitForWindowActive(calculator));
    QTest::keyClick(control<QLineEdit>(*calculator, u"txtf1"), Qt::Key_Escape);
    QTRY_VERIFY(!calculator->isVisible());

    // Hiding the calculator need not make the book active again by itself, so the test does it
    // before sending Ctrl+Q.
    book->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(book));
    QSignalSpy ended(&application, &Booklet::ended);
    QTest::keyClick(bookText, Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(ended.count(), 1);
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
