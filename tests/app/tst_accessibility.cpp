// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcement.h"
#include "Announcer.h"
#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "LabelButton.h"
#include "RecordingSpeech.h"
#include "SpeechFault.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Works the program's windows through Qt's accessibility interfaces, as a screen reader does, and
// checks the names, roles, relations and messages it would get. QtTest runs init() and cleanup()
// around each test and each data row, so every run has a new Booklet with its windows open. Tests
// that need the voice in a given state build a BookWindow of their own around a RecordingSpeech.
// Actions go through press(), and Announcements then collects what the window's Announcer sent
// out.
QAccessibleInterface *accessibleFor(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Activates a widget through its accessible action, with no mouse or key event. A failed QVERIFY
// marks the test as failed but returns only from press(), so the calling test still goes on to its
// own checks.
void press(QWidget *widget)
{
    QAccessibleInterface *accessible = accessibleFor(widget);
    QVERIFY(accessible);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    // The action has to be offered by name, because the offered names are how a screen reader
    // learns what it can do with the widget.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// What a window tells a screen reader, pass by pass.
class Announcements
{
public:
    // The window must have an Announcer as a direct child. The search goes no deeper, so one that
    // belongs to a nested widget is not taken by mistake.
    explicit Announcements(QWidget *window)
        : m_announcer(window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        , m_spy(m_announcer, &Announcer::announced)
    { }

    // What went out since the last call, without waiting for the event loop.
    QStringList take()
    {
        // Messages wait in the announcer until a pass ends. Flushing ends the pass now, so the spy
        // has recorded them before it is read below.
        m_announcer->flush();
        QStringList texts;
        // The spy is itself a list with one entry of arguments per emission. as_const() keeps the
        // loop from detaching that list.
        for (const QList<QVariant> &arguments : std::as_const(m_spy))
            texts.append(arguments.at(0).toString());
        // Without this the next take() would return the old messages again.
        m_spy.clear();
        return texts;
    }

private:
    // Not owned: it goes with the window, which must therefore outlive this object. It is declared
    // before m_spy because the spy is initialised from it.
    Announcer *m_announcer;
    QSignalSpy m_spy;
};

// Keyboard focus counts only in the active window, so tests about the focus need this first.
// Returns false when the platform has not activated the window within the time limit of the wait.
bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data is not a test:
// it fills the table for the slot of the same name without the suffix.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void labelButtonsArePushButtons();
    void pressingAnIndexEntryShowsItsPage();
    void pressingCalcularComputes();
    void pressingSalirEnds();
    void otherControlsHaveNames_data();
    void otherControlsHaveNames();
    void listsAreLabelledByTheirCaptions_data();
    void listsAreLabelledByTheirCaptions();
    void labelButtonsStayOutOfTheFocusOrder();
    void indexEntriesAreNamedByTitleAndPage_data();
    void indexEntriesAreNamedByTitleAndPage();
    void coverSaysHowToGoOn();
    void windowsAreWindows_data();
    void windowsAreWindows();
    void shownPageIsAnnounced();
    void announcementIsANotification();
    void voiceIsAButtonThatStopsTheReading();
    void voiceStateIsAnnouncedOnlyWithTheFocus_data();
    void voiceStateIsAnnouncedOnlyWithTheFocus();
    void lostVoiceIsAnnouncedWithItsReason();
    void optionsAreLabelledByTheirQuestion();
    void calculationIsAnnounced_data();
    void calculationIsAnnounced();
    void resetIsAnnounced();
    void messagesOfOnePassAreSaidTogether();
    void nextMessageLeavesTheLastOneAlone();
    void announcementsTakeNoFocus();

private:
    // Owns the program under test. The windows and controls the tests reach through it are
    // borrowed, and no pointer to them may be kept past cleanup().
    std::unique_ptr<Booklet> m_application;
};

void TestAccessibility::init()
{
    // Set before the windows are built, so that nothing they take from the default locale depends
    // on the machine that runs the tests.
    QLocale::setDefault(QLocale::c());
    // The recording control takes the place of the speech plugin, so the tests need neither an
    // engine nor a sound output.
    m_application = std::make_unique<Booklet>([] { return new RecordingSpeech; });
    m_application->start();
    m_application->openBook();
    // The calculator is opened here too, because many tests look up its controls without opening
    // it themselves.
    m_application->openCalculator();
}

// Destroys the windows along with the program, so a page, option or number left by one test cannot
// reach the next.
void TestAccessibility::cleanup()
{
    m_application.reset();
}

void TestAccessibility::labelButtonsArePushButtons()
{
    const QList<QWidget *> windows{m_application->cover(), m_application->book(),
                                   m_application->calculator()};
    int buttons = 0;
    for (QWidget *window : windows) {
        for (LabelButton *button : window->findChildren<LabelButton *>()) {
            QAccessibleInterface *accessible = accessibleFor(button);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Button);
            // Index entries have names of their own (indexEntriesAreNamedByTitleAndPage).
            if (button->accessibleName().isEmpty())
                QCOMPARE(accessible->text(QAccessible::Name), button->text());
            ++buttons;
        }
    }
    // If the searches found no button, the loops would check nothing and the test would pass. The
    // count rules that out.
    QVERIFY(buttons > 0);
}

// Both the heading and the page number are compared, since a press that changed just one of them
// would leave the page half shown.
void TestAccessibility::pressingAnIndexEntryShowsItsPage()
{
    const BookControls book(*m_application->book());
    press(book.lblprincipiodearquimides);
    QCOMPARE(book.lbltitulo->text(), QStringLiteral("Principio de Arquímides"));
    QCOMPARE(book.lblpagina->text(), QStringLiteral("Página 9"));
}

// F1 = F2 * S1 / S2 = 1000 * 2 / 50 = 40. No option is chosen here, so the test also relies on F1
// being the quantity a newly opened calculator solves for.
void TestAccessibility::pressingCalcularComputes()
{
    const CalculatorControls calculator(*m_application->calculator());
    calculator.txts1->setText(QStringLiteral("2"));
    calculator.txtf2->setText(QStringLiteral("1000"));
    calculator.txts2->setText(QStringLiteral("50"));
    press(calculator.lblcalc);
    QCOMPARE(calculator.txtf1->text(), QStringLiteral("40"));
}

void TestAccessibility::pressingSalirEnds()
{
    // The spy must be connected before the press, or it would miss the signal. The exact count
    // also catches a program that ends twice.
    QSignalSpy ended(m_application.get(), &Booklet::ended);
    press(control<LabelButton>(*m_application->book(), u"lblsalir"));
    QCOMPARE(ended.count(), 1);
}

// Each row pairs a control's object name with the name a screen reader should get for it.
void TestAccessibility::otherControlsHaveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("voice") << QStringLiteral("voz") << QStringLiteral("Voz");
    QTest::newRow("read aloud") << QStringLiteral("chkvoz") << QStringLiteral("Leer");
    QTest::newRow("page text") << QStringLiteral("txttexto")
                               << QStringLiteral("Texto de la página");
    // Spelled as a voice needs them, with the symbol of the quantity; the captions stay as
    // designed ("Area del embolo menor:").
    for (const char *kind : {"box", "option"}) {
        // Called four times for each kind, which makes eight rows. With kind "box", the name "f1"
        // gives the control "txtf1" in the row "force box"; with "option" it gives "optf1" in
        // "force option". Both share one spoken name, so a box and its option are heard alike
        // apart from their roles.
        const auto add = [kind](const char *quantity, const char *name, const char *spoken) {
            const QString control = QLatin1StringView(kind) == QLatin1StringView("box")
                                            ? QStringLiteral("txt") + QLatin1StringView(name)
                                            : QStringLiteral("opt") + QLatin1StringView(name);
            QTest::addRow("%s %s", quantity, kind) << control << QString::fromUtf8(spoken);
        };
        add("force", "f1", "Fuerza a realizar, F1");
        add("smaller area", "s1", "Área del émbolo menor, S1");
        add("weight", "f2", "Peso a elevar, F2");
        add("larger area", "s2", "Área del émbolo mayor, S2");
    }
}

void TestAccessibility::otherControlsHaveNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    // The rows do not say which window holds the control: the book is searched first and the
    // calculator only if the book has none of that name.
    QWidget *control = m_application->book()->findChild<QWidget *>(name);
    if (!control)
        control = m_application->calculator()->findChild<QWidget *>(name);
    QVERIFY(control);
    QAccessibleInterface *accessible = accessibleFor(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

// The rows name the widgets by object name, so renaming a list or its label in the window means
// changing it here too.
void TestAccessibility::listsAreLabelledByTheirCaptions_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    QTest::newRow("tone") << QStringLiteral("cmbtono") << QStringLiteral("lbltono")
                          << QStringLiteral("Tono") << QStringLiteral("tono de la voz");
    QTest::newRow("speed") << QStringLiteral("cmbspeed") << QStringLiteral("lblvelocidad")
                           << QStringLiteral("Vel.")
                           << QStringLiteral("velocidad de lectura, en palabras por minuto");
}

void TestAccessibility::listsAreLabelledByTheirCaptions()
{
    // An editable list's accessible name is its text on this desktop; screen readers name it
    // through the label it is labelled by.
    QFETCH(QString, list);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, description);
    BookWindow *book = m_application->book();
    auto *combo = book->findChild<QComboBox *>(list);
    auto *labelWidget = book->findChild<QLabel *>(label);
    QVERIFY(combo && labelWidget);
    // This reads the widget's own property. The interface's Name is left out because it may give
    // the list's current text instead.
    QCOMPARE(combo->accessibleName(), caption);
    QAccessibleInterface *accessible = accessibleFor(combo);
    QVERIFY(accessible);
    // Each relation is a pair of the related interface and the kind of relation. Here the first of
    // the pair must be the caption's label.
    const auto relations = accessible->relations(QAccessible::Label);
    QVERIFY(!relations.isEmpty());
    // Compared by object, so another label that happens to show the same text does not pass.
    QCOMPARE(relations.first().first->object(), labelWidget);
    QCOMPARE(relations.first().first->text(QAccessible::Name), caption);
    // What it sets, which "Vel." and "Tono" leave a listener to guess.
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

// A button that took the focus when clicked would pull it away from the control the reader is
// using, and would add a stop to the Tab order.
void TestAccessibility::labelButtonsStayOutOfTheFocusOrder()
{
    for (LabelButton *button : m_application->book()->findChildren<LabelButton *>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

// The expected names are written out in full, with pages of one and two digits and titles of one
// and two words, so a name cut from the caption at the wrong place shows up.
void TestAccessibility::indexEntriesAreNamedByTitleAndPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 1 << QStringLiteral("Introducción, página 1");
    QTest::newRow("initial background of its own") << 3 << QStringLiteral("Densidad, página 3");
    QTest::newRow("two words") << 4 << QStringLiteral("Peso específico, página 4");
    QTest::newRow("two digits") << 11 << QStringLiteral("Prensa Hidráulica, página 11");
    QTest::newRow("last") << 12 << QStringLiteral("Autor, página 12");
}

void TestAccessibility::indexEntriesAreNamedByTitleAndPage()
{
    // Heard without the dot leaders; the caption on screen keeps them.
    QFETCH(int, page);
    QFETCH(QString, name);
    LabelButton *entry = indexEntry(*m_application->book(), page);
    QAccessibleInterface *accessible = accessibleFor(entry);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // Proves that the name was made apart from the caption: with the dots still on screen, a name
    // equal to text() could not have matched above.
    QVERIFY(entry->text().contains(QStringLiteral("....")));
}

// A top-level widget of Qt's is a "filler" to AT-SPI, which a screen reader does not present as
// a window.
void TestAccessibility::windowsAreWindows_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("cover") << QStringLiteral("Tapa");
    QTest::newRow("book") << QStringLiteral("Conceptos Básicos de Hidrostática");
    QTest::newRow("calculator") << QStringLiteral("Cálculo de Prensa Hidrostática");
}

// The windows are found by title, so a changed title fails at the search, before any role is
// compared.
void TestAccessibility::windowsAreWindows()
{
    QFETCH(QString, title);
    const QList<QWidget *> windows{m_application->cover(), m_application->book(),
                                   m_application->calculator()};
    const auto window = std::find_if(windows.begin(), windows.end(), [&](QWidget *candidate) {
        return candidate->windowTitle() == title;
    });
    QVERIFY(window != windows.end());
    QAccessibleInterface *accessible = accessibleFor(*window);
    QVERIFY(accessible);
    // The role has to be set by the program, as Qt's own for a plain top-level widget is
    // different.
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), title);
}

void TestAccessibility::coverSaysHowToGoOn()
{
    // The cover's button takes no focus, so the window itself says how to open the book.
    QAccessibleInterface *accessible = accessibleFor(m_application->cover());
    QVERIFY(accessible);
    // The title stays the name and the instruction goes into the description, so the window can
    // still be told from the others by its name alone.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Tapa"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Abrir Libro abre el libro: pulse Intro, Enter o Espacio."));
}

void TestAccessibility::shownPageIsAnnounced()
{
    BookWindow *book = m_application->book();
    Announcements announcements(book);
    // Every step is followed by a take(), so each comparison sees the message of its own step and
    // no other.
    press(indexEntry(*book, 9));
    QCOMPARE(announcements.take(),
             QStringList{QStringLiteral("Principio de Arquímides, página 9.")});
    // The same page again is said again; a page key says its page as a click does.
    book->showPage(9);
    QCOMPARE(announcements.take(),
             QStringList{QStringLiteral("Principio de Arquímides, página 9.")});
    book->showNextPage();
    // The next page need not be there as soon as showNextPage() returns, so this runs the event
    // loop until it is. A message sent out meanwhile is not lost: the spy holds it for the take()
    // below.
    QTRY_COMPARE(BookControls(*book).lblpagina->text(), QStringLiteral("Página 10"));
    QCOMPARE(announcements.take(), QStringList{QStringLiteral("Principio de Pascal, página 10.")});
}

void TestAccessibility::announcementIsANotification()
{
    BookWindow *book = m_application->book();
    book->showPage(5);
    // Used for its flush alone: the message must be on show before the widgets are searched.
    Announcements(book).take();
    const auto shown = book->findChildren<Announcement *>();
    // The book has several Announcement widgets, and one may be hidden or hold an older text. The
    // search therefore asks for the visible one with this page's message.
    const auto saying = std::find_if(shown.begin(), shown.end(), [](Announcement *announcement) {
        return announcement->isVisible()
               && accessibleFor(announcement)->text(QAccessible::Name)
                          == QStringLiteral("Tensión Superficial, página 5.");
    });
    QVERIFY(saying != shown.end());
    QCOMPARE(accessibleFor(*saying)->role(), QAccessible::Notification);
}

void TestAccessibility::voiceIsAButtonThatStopsTheReading()
{
    auto *speech = new RecordingSpeech(SpeechControl::State::Speaking);
    // The speech is already speaking when the window is built, so the button's description has to
    // come from state(): no stateChanged signal has told the window.
    BookWindow book(speech);
    const BookControls ui(book);
    QAccessibleInterface *accessible = accessibleFor(ui.voz);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Voz"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Leyendo en voz alta. Espacio, Intro o Esc: dejar de leer"));
    // Unlike the label buttons, this one must take the focus, because the keys its description
    // names work on the focused control.
    QVERIFY(accessible->state().focusable);
    press(ui.voz);
    // RecordingSpeech counts the calls to stop(). One press must make exactly one.
    QCOMPARE(speech->stops, 1);
}

// An empty announcement stands for silence: the same change of state is told with the focus on the
// voice and not told without it.
void TestAccessibility::voiceStateIsAnnouncedOnlyWithTheFocus_data()
{
    QTest::addColumn<bool>("onTheVoice");
    QTest::addColumn<QString>("announcement");
    QTest::newRow("focus on the voice")
            << true << QStringLiteral("Leyendo en voz alta. Espacio, Intro o Esc: dejar de leer.");
    QTest::newRow("focus on the page text") << false << QString();
}

void TestAccessibility::voiceStateIsAnnouncedOnlyWithTheFocus()
{
    QFETCH(bool, onTheVoice);
    QFETCH(QString, announcement);
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    if (!showActive(&book))
        QSKIP("the window does not become active on this platform, so nothing has the focus");
    const BookControls ui(book);
    if (onTheVoice)
        ui.voz->setFocus();
    // Checked in both rows. In the second it proves that showing the window did not give the voice
    // the focus, without which the silence expected below would mean nothing.
    QVERIFY(ui.voz->hasFocus() == onTheVoice);
    Announcements announcements(&book);
    speech->changeState(SpeechControl::State::Speaking);
    // An empty text becomes an empty list, since a list holding one empty string would not equal
    // the empty one take() returns when nothing is said.
    QCOMPARE(announcements.take(),
             announcement.isEmpty() ? QStringList() : QStringList{announcement});
}

// Losing the voice is told wherever the focus is, unlike the start of a reading, because the user
// would otherwise wait for speech that does not come.
void TestAccessibility::lostVoiceIsAnnouncedWithItsReason()
{
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    const BookControls ui(book);
    // The window is never shown, so none of its controls can have the focus. This makes sure the
    // message does not depend on it.
    QVERIFY(!ui.voz->hasFocus());
    Announcements announcements(&book);
    // The reason comes from speechFaultReason() but the expected text is written out, so this test
    // also pins the wording and the final stop.
    speech->changeState(SpeechControl::State::Unavailable,
                        speechFaultReason(SpeechFault::NoAudioOutput));
    // The reason says that reading aloud is not available, once.
    QCOMPARE(announcements.take(),
             QStringList{QStringLiteral(
                     "Lectura en voz alta no disponible: no hay salida de sonido.")});
}

void TestAccessibility::optionsAreLabelledByTheirQuestion()
{
    const CalculatorControls calculator(*m_application->calculator());
    for (QRadioButton *option :
         {calculator.optf1, calculator.opts1, calculator.optf2, calculator.opts2}) {
        QAccessibleInterface *accessible = accessibleFor(option);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::RadioButton);
        QVERIFY(accessible->state().checkable);
        // The checked flag is a bit field, not a bool. The cast gives QCOMPARE two values of the
        // same type.
        QCOMPARE(bool(accessible->state().checked), option->isChecked());
        const auto labels = accessible->relations(QAccessible::Label);
        // Exactly one label is allowed: with a second, a screen reader could read another text
        // instead of the question or besides it.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), calculator.lblcalcular);
        QCOMPARE(labels.first().first->text(QAccessible::Name),
                 QStringLiteral("¿Qué quiero calcular?"));
    }
    // Pressed through its action, an option is chosen as a click chooses it.
    press(calculator.opts2);
    QVERIFY(calculator.opts2->isChecked());
    QVERIFY(accessibleFor(calculator.opts2)->state().checked);
}

// The results follow from F1 = F2 * S1 / S2: 1200 * 3 / 48 = 75, and 10 * 1 / 3 = 3.33..., whose
// decimals are parted by spaces to be said one by one. In the last row the 0 in F2 counts as not
// filled in, so the message names that quantity and no result is given.
void TestAccessibility::calculationIsAnnounced_data()
{
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("s2");
    QTest::addColumn<QString>("announcement");
    // In words; numbers with a decimal comma under any locale (this test runs under C's).
    QTest::newRow("result") << QStringLiteral("3") << QStringLiteral("1200") << QStringLiteral("48")
                            << QStringLiteral("F uno es igual a F dos por S uno entre S dos: "
                                              "1200 por 3 entre 48, igual a 75.");
    QTest::newRow("a fraction") << QStringLiteral("1") << QStringLiteral("10")
                                << QStringLiteral("3")
                                << QStringLiteral("F uno es igual a F dos por S uno entre S dos: "
                                                  "10 por 1 entre 3, igual a 3,3 3 3 3 3 3 3 3 3 3 "
                                                  "3 3 3 3.");
    // "Faltan datos" once: the box's "Falta/n dato/s" is not said besides.
    QTest::newRow("missing data") << QStringLiteral("3") << QStringLiteral("0")
                                  << QStringLiteral("48") << QStringLiteral("Faltan datos: F dos.");
}

void TestAccessibility::calculationIsAnnounced()
{
    // The focus stays in a box: the working line is told, which names the result's quantity.
    QFETCH(QString, s1);
    QFETCH(QString, f2);
    QFETCH(QString, s2);
    QFETCH(QString, announcement);
    CalculatorWindow *window = m_application->calculator();
    const CalculatorControls calculator(*window);
    // Every row solves for F1, so its box is left alone and the other three are filled from the
    // table.
    calculator.optf1->setChecked(true);
    calculator.txts1->setText(s1);
    calculator.txtf2->setText(f2);
    calculator.txts2->setText(s2);
    Announcements announcements(window);
    press(calculator.lblcalc);
    // The list must hold one message only, so a second one about the same calculation fails the
    // test even if the first is right.
    QCOMPARE(announcements.take(), QStringList{announcement});
}

// Nothing is typed in beforehand, so the message may not depend on a box having been filled in by
// the user.
void TestAccessibility::resetIsAnnounced()
{
    CalculatorWindow *window = m_application->calculator();
    Announcements announcements(window);
    press(CalculatorControls(*window).lblreset);
    QCOMPARE(announcements.take(), QStringList{QStringLiteral("Las cuatro casillas vuelven a 0.")});
}

void TestAccessibility::messagesOfOnePassAreSaidTogether()
{
    // A later message in the same pass would cut the first short: both go out as one.
    BookWindow *book = m_application->book();
    Announcements announcements(book);
    // No take() comes between the two pages, so both messages wait in the same pass. They must
    // come out as a single entry, in the order shown and joined by a space.
    book->showPage(1);
    book->showPage(2);
    QCOMPARE(announcements.take(),
             QStringList{QStringLiteral("Introducción, página 1. Fluidos, página 2.")});
}

void TestAccessibility::nextMessageLeavesTheLastOneAlone()
{
    // A screen reader reads a notification's text a moment after it is shown: the next message
    // goes into another one, so that one not yet read keeps its text.
    BookWindow *book = m_application->book();
    book->showPage(1);
    // Ends the first pass, so that the second page's message is sent on its own and not joined to
    // this one.
    Announcements(book).take();
    book->showPage(2);
    Announcements(book).take();
    QStringList texts;
    // Hidden widgets are read as well, and in no set order. What matters is that both texts are
    // still held somewhere after the second pass.
    for (Announcement *announcement : book->findChildren<Announcement *>())
        texts.append(accessibleFor(announcement)->text(QAccessible::Name));
    // On failure the texts found are printed with bars between them, which shows whether the first
    // was overwritten or never set.
    QVERIFY2(texts.contains(QStringLiteral("Introducción, página 1.")),
             qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Fluidos, página 2.")), qPrintable(texts.join(u'|')));
}

void TestAccessibility::announcementsTakeNoFocus()
{
    // The two windows are of different classes, so the casts give the braced list the single
    // element type the loop needs.
    for (QWidget *window : {static_cast<QWidget *>(m_application->book()),
                            static_cast<QWidget *>(m_application->calculator())}) {
        const auto announcements = window->findChildren<Announcement *>();
        // Without this an empty search would let the test pass with nothing checked.
        QVERIFY(!announcements.isEmpty());
        for (Announcement *announcement : announcements) {
            // A message appears while the user is typing or reading, so it must not take the
            // keyboard from the control in use. Mouse events have to pass through to whatever lies
            // under it.
            QCOMPARE(announcement->focusPolicy(), Qt::NoFocus);
            QVERIFY(announcement->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    }
}

// Supplies main() with the QApplication that widgets need. The .moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
