// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "Clicks.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "FigureView.h"
#include "LabelButton.h"
#include "RecordingSpeech.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Notes, when the cover is hidden, whether the book was already showing.
class CoverHideWatcher : public QObject
{
public:
    // The watcher installs itself on the cover, so the cover must already be loaded: create it
    // after startedBooklet(). Qt drops the filter when the watcher is destroyed, so it can live on
    // a test's stack.
    CoverHideWatcher(Booklet *booklet)
        : m_booklet(booklet)
    {
        booklet->cover()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt delivers the hide event while the cover is being hidden, so the book's state is read
        // at that very moment. Looking after the click could not tell the order, because by then
        // both windows have changed.
        if (event->type() == QEvent::Hide) {
            ++hides;
            // book() is null until the book is loaded. A later hide would overwrite this flag,
            // which is why the test also checks that hides is exactly 1.
            bookShownFirst = m_booklet->book() && m_booklet->book()->isVisible();
        }
        // The event is only observed: returning false lets it go on to the cover.
        return false;
    }

    int hides = 0;
    bool bookShownFirst = false;

private:
    Booklet *m_booklet;
};

// The default locale for the length of a test, as it was after.
class DefaultLocale
{
public:
    // m_before is initialised before this body runs, so it holds the previous default when
    // setDefault() replaces it. Saving it in the body after setDefault() would restore the wrong
    // locale.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }

private:
    // A default-constructed QLocale takes the default locale in force at that moment.
    QLocale m_before;
};

// Gets the figure's description through the accessibility interface, as a screen reader would.
// No-break spaces become plain ones, so the expected texts can be typed with ordinary spaces.
QString figureDescription(const FigureView *view)
{
    return QAccessible::queryAccessibleInterface(const_cast<FigureView *>(view))
            ->text(QAccessible::Description)
            .replace(QChar(0x00A0), QLatin1Char(' '));
}

// Finds the control by its name on the cover, which is dereferenced unchecked, so the booklet must
// have been started.
LabelButton *abrirLibro(const Booklet &booklet)
{
    return control<LabelButton>(*booklet.cover(), u"lblabrirlibro");
}

} // namespace

// Drives a whole Booklet through clicks on its windows. The helpers build on one another:
// startedBooklet() shows the cover, openedBook() clicks on from there and openedCalculator() goes
// one window further. Each returns null when its window does not appear, so a test checks the
// result before using it. Qt Test calls init() and cleanup() around every test and every data row,
// so no row sees the windows of another.
class TestBooklet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startLoadsOnlyTheCover();
    void openBookShowsTheBookThenHidesTheCover();
    void bookLoadsOnce();
    void calculatorIsModelessAndCerrarKeepsItsState();
    void openingTheShownCalculatorKeepsIt();
    void minimizedCalculatorComesBack_data();
    void minimizedCalculatorComesBack();
    void minimizedMaximizedWindowComesBack_data();
    void minimizedMaximizedWindowComesBack();
    void calculatorCloseBoxUnloadsIt();
    void coverCloseBoxBeforeOpeningEnds();
    void bookCloseBoxEnds();
    void salirEnds_data();
    void salirEnds();
    void salirWithTheCalculatorOpenEnds();
    void endDestroysTheSpeechControl();
    void calculationReachesThePressFigure_data();
    void calculationReachesThePressFigure();

private:
    Booklet *startedBooklet();
    BookWindow *openedBook();
    CalculatorWindow *openedCalculator();

    std::unique_ptr<Booklet> m_booklet;
    // Does not own the speech control: it turns null when the control is destroyed, which is what
    // endDestroysTheSpeechControl() looks for.
    QPointer<RecordingSpeech> m_speech;
    // Counts the runs of the factory given to the booklet: 0 while only the cover is loaded, 1
    // once the book is.
    int m_speechCreated = 0;
};

void TestBooklet::init()
{
    m_speechCreated = 0;
    // The factory is only handed over here and runs when the book loads. It captures this, and
    // writes both the counter and the pointer the tests read.
    m_booklet = std::make_unique<Booklet>([this] {
        ++m_speechCreated;
        m_speech = new RecordingSpeech;
        return m_speech.data();
    });
}

void TestBooklet::cleanup()
{
    // Without this reset, the assignment in init() would build the next booklet before deleting
    // the old one, and two would exist at once. After a test that has already reset the pointer it
    // does nothing.
    m_booklet.reset();
}

Booklet *TestBooklet::startedBooklet()
{
    m_booklet->start();
    // The helpers return null instead of using QVERIFY, whose plain return does not compile in a
    // function that returns a value.
    if (!QTest::qWaitForWindowExposed(m_booklet->cover()))
        return nullptr;
    return m_booklet.get();
}

BookWindow *TestBooklet::openedBook()
{
    Booklet *booklet = startedBooklet();
    if (!booklet)
        return nullptr;
    Clicks::click(abrirLibro(*booklet));
    // The book has to exist as soon as the click returns; only its appearance on the screen is
    // waited for.
    BookWindow *book = booklet->book();
    if (!book || !QTest::qWaitForWindowExposed(book))
        return nullptr;
    return book;
}

CalculatorWindow *TestBooklet::openedCalculator()
{
    BookWindow *book = openedBook();
    if (!book)
        return nullptr;
    // The calculator is opened from the book's own control, so this helper also covers the way
    // from the book to the booklet.
    Clicks::click(BookControls(*book).txtcalculo);
    CalculatorWindow *calculator = m_booklet->calculator();
    if (!calculator || !QTest::qWaitForWindowExposed(calculator))
        return nullptr;
    return calculator;
}

void TestBooklet::startLoadsOnlyTheCover()
{
    Booklet *booklet = startedBooklet();
    QVERIFY(booklet);
    QVERIFY(booklet->cover()->isVisible());
    QVERIFY(booklet->cover()->isMaximized());
    QVERIFY(!booklet->book());
    QVERIFY(!booklet->calculator());
    // The book's load work (its lists and its speech control) has not run.
    QCOMPARE(m_speechCreated, 0);
}

void TestBooklet::openBookShowsTheBookThenHidesTheCover()
{
    Booklet *booklet = startedBooklet();
    QVERIFY(booklet);
    // Installed before the click, or the hide it has to catch would already be over.
    CoverHideWatcher watcher(booklet);

    Clicks::click(abrirLibro(*booklet));

    BookWindow *book = booklet->book();
    QVERIFY(book);
    QVERIFY(book->isVisible());
    QVERIFY(book->isMaximized());
    QCOMPARE(book->windowTitle(), QStringLiteral("Conceptos Básicos de Hidrostática"));
    QVERIFY(!booklet->cover()->isVisible());
    QVERIFY(booklet->cover()); // hidden, still loaded
    QVERIFY(!booklet->hasEnded());
    // Exactly one hide, so bookShownFirst speaks of this one and was not overwritten by another.
    QCOMPARE(watcher.hides, 1);
    QVERIFY(watcher.bookShownFirst);
}

void TestBooklet::bookLoadsOnce()
{
    BookWindow *book = openedBook();
    QVERIFY(book);
    QCOMPARE(m_speechCreated, 1);
    const BookControls controls(*book);
    QCOMPARE(controls.cmbspeed->count(), 131);
    // Called directly, because the cover that carries the button is hidden by now.
    m_booklet->openBook();
    QCOMPARE(m_booklet->book(), book);
    QCOMPARE(m_speechCreated, 1);
    // Filling the list a second time would leave 262 items instead of 131.
    QCOMPARE(controls.cmbspeed->count(), 131);
    QCOMPARE(controls.cmbtono->count(), 83);
}

void TestBooklet::calculatorIsModelessAndCerrarKeepsItsState()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    BookWindow *book = m_booklet->book();
    QVERIFY(book->isVisible());
    QVERIFY(!calculator->isModal());
    const BookControls bookControls(*book);
    const CalculatorControls controls(*calculator);

    // The book stays usable while the calculator is open.
    Clicks::click(bookControls.lbldensidad);
    QCOMPARE(bookControls.lbltitulo->text(), QStringLiteral("Densidad"));

    controls.txts1->setText(QStringLiteral("2"));
    Clicks::click(controls.opts2);
    // The colour is recorded after the option is picked and compared after reopening, so the test
    // needs no fixed value and still notices a colour that is reset.
    const QColor optionColour = controls.opts2->palette().color(QPalette::Window);
    Clicks::click(controls.lblcerrar);
    QVERIFY(!calculator->isVisible());
    // The same pointer means the calculator was hidden, not unloaded. Its close box behaves
    // differently: see calculatorCloseBoxUnloadsIt().
    QCOMPARE(m_booklet->calculator(), calculator);

    Clicks::click(bookControls.txtcalculo);
    QCOMPARE(m_booklet->calculator(), calculator);
    QVERIFY(calculator->isVisible());
    QCOMPARE(controls.txts1->text(), QStringLiteral("2"));
    QVERIFY(controls.opts2->isChecked());
    QCOMPARE(controls.opts2->palette().color(QPalette::Window), optionColour);
}

void TestBooklet::openingTheShownCalculatorKeepsIt()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    const CalculatorControls controls(*calculator);
    controls.txtf2->setText(QStringLiteral("1000"));
    // The calculator is still showing here. The second click must neither replace it nor reset its
    // boxes, so the 1000 has to survive.
    Clicks::click(BookControls(*m_booklet->book()).txtcalculo);
    QCOMPARE(m_booklet->calculator(), calculator);
    QVERIFY(calculator->isVisible());
    QCOMPARE(controls.txtf2->text(), QStringLiteral("1000"));
}

void TestBooklet::minimizedCalculatorComesBack_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("by its button") << false;
    QTest::newRow("by F9") << true;
}

void TestBooklet::minimizedCalculatorComesBack()
{
    QFETCH(bool, byKey);
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    const CalculatorControls controls(*calculator);
    controls.txtf2->setText(QStringLiteral("1000"));
    // Adding the flag to the present state, rather than replacing the state, keeps the others,
    // such as maximized.
    calculator->setWindowState(calculator->windowState() | Qt::WindowMinimized);
    // The window system may apply the change later, so the state is polled.
    QTRY_VERIFY(calculator->isMinimized());

    BookWindow *book = m_booklet->book();
    const BookControls bookControls(*book);
    if (byKey) {
        book->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book));
        // The key goes to the text box, where the reader's focus is, and not to the calculator's
        // button: F9 has to work from there.
        QTest::keyClick(bookControls.txttexto, Qt::Key_F9);
    } else {
        Clicks::click(bookControls.txtcalculo);
    }
    QTRY_VERIFY(!calculator->isMinimized());
    QVERIFY(calculator->isVisible());
    QCOMPARE(m_booklet->calculator(), calculator);
    QCOMPARE(controls.txtf2->text(), QStringLiteral("1000"));
    // Being restored is not enough: the calculator must also become the active window.
    QTRY_VERIFY(calculator->isActiveWindow());
}

void TestBooklet::minimizedMaximizedWindowComesBack_data()
{
    QTest::addColumn<bool>("book");
    QTest::newRow("cover") << false;
    QTest::newRow("book") << true;
}

void TestBooklet::minimizedMaximizedWindowComesBack()
{
    QFETCH(bool, book);
    // The two window types need a cast to a common one for the conditional. Only the chosen branch
    // runs, so the "cover" row never opens the book.
    QWidget *window = book ? static_cast<QWidget *>(openedBook())
                           : static_cast<QWidget *>(startedBooklet()->cover());
    QVERIFY(window);
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    // Nothing in the test asks for the window back: it has to leave the minimized state by itself,
    // and still be maximized afterwards.
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());
}

void TestBooklet::calculatorCloseBoxUnloadsIt()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    control<QLineEdit>(*calculator, u"txtf1")->setText(QStringLiteral("123"));
    // The raw pointer would dangle once the window is deleted; this one turns null and can be
    // polled.
    QPointer<CalculatorWindow> closed = calculator;
    QVERIFY(calculator->close());

    // Checked without waiting: the booklet forgets the calculator at once, while the object itself
    // may go later, from the event loop.
    QVERIFY(!m_booklet->calculator());
    QTRY_VERIFY(closed.isNull());
    QVERIFY(!m_booklet->hasEnded());
    QVERIFY(m_booklet->book()->isVisible());

    Clicks::click(BookControls(*m_booklet->book()).txtcalculo);
    CalculatorWindow *reopened = m_booklet->calculator();
    QVERIFY(reopened);
    // A fresh calculator starts with "0". Finding "123" here would mean the old window had been
    // kept.
    QCOMPARE(control<QLineEdit>(*reopened, u"txtf1")->text(), QStringLiteral("0"));
}

void TestBooklet::coverCloseBoxBeforeOpeningEnds()
{
    Booklet *booklet = startedBooklet();
    QVERIFY(booklet);
    // The spy has to be connected before the window closes, since it counts only the signals that
    // come after it.
    QSignalSpy ended(booklet, &Booklet::ended);
    QVERIFY(booklet->cover()->close());
    QCOMPARE(ended.count(), 1);
    // Closing the cover unloads it, unlike opening the book, which only hides it.
    QVERIFY(!booklet->cover());
}

void TestBooklet::bookCloseBoxEnds()
{
    BookWindow *book = openedBook();
    QVERIFY(book);
    QSignalSpy ended(m_booklet.get(), &Booklet::ended);
    QVERIFY(book->close());
    QCOMPARE(ended.count(), 1);
}

void TestBooklet::salirEnds_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    // The expected number of ended signals. The test derives the rest from it: 1 means ended with
    // the book hidden, 0 means still running with the book visible.
    QTest::addColumn<int>("ends");
    QTest::newRow("left click") << Qt::LeftButton << 1;
    QTest::newRow("right click") << Qt::RightButton << 1;
    QTest::newRow("middle click does nothing") << Qt::MiddleButton << 0;
}

void TestBooklet::salirEnds()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, ends);
    BookWindow *book = openedBook();
    QVERIFY(book);
    QSignalSpy ended(m_booklet.get(), &Booklet::ended);
    Clicks::click(control<LabelButton>(*book, u"lblsalir"), mouseButton);
    QCOMPARE(ended.count(), ends);
    QCOMPARE(m_booklet->hasEnded(), ends == 1);
    QCOMPARE(book->isVisible(), ends == 0);
}

void TestBooklet::salirWithTheCalculatorOpenEnds()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    QSignalSpy ended(m_booklet.get(), &Booklet::ended);
    Clicks::click(control<LabelButton>(*m_booklet->book(), u"lblsalir"));
    QCOMPARE(ended.count(), 1);
    // The pointer is used after the end, so the calculator may be hidden by the click but must not
    // be deleted within it.
    QVERIFY(!calculator->isVisible());
}

void TestBooklet::endDestroysTheSpeechControl()
{
    BookWindow *book = openedBook();
    QVERIFY(book);
    QVERIFY(m_speech);
    Clicks::click(control<LabelButton>(*book, u"lblsalir"));
    // The speech control has to go with the booklet, at the latest.
    m_booklet.reset();
    QVERIFY(m_speech.isNull());
}

void TestBooklet::calculationReachesThePressFigure_data()
{
    QTest::addColumn<bool>("pageShownFirst");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("boxes"); // F1, S1, F2, S2, the calculator's numbering
    QTest::addColumn<QStringList>("described"); // empty: the figure stays as it was
    // Stands in the box of the quantity being worked out. With S1 = 2, F2 = 1000 and S2 = 50, F1 =
    // 1000 × 2 / 50 = 40, so a 7 in the description would show that the box had been read.
    const QString unread = QStringLiteral("7");
    // The calculator's values in page 11's numbering (the smaller piston is 2), without units.
    const QStringList example{
            QStringLiteral("Valores de la calculadora, en las unidades en que se escribieron"),
            QStringLiteral("S dos igual a 2, actúa una fuerza F dos igual a 40"),
            QStringLiteral("S uno igual a 50, recibe del líquido una fuerza F uno igual a 1000")};
    QTest::newRow("F1 worked out, page 11 not shown yet")
            << false << QStringLiteral("optf1")
            << QStringList{unread, QStringLiteral("2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << example;
    QTest::newRow("F1 worked out, page 11 shown")
            << true << QStringLiteral("optf1")
            << QStringList{unread, QStringLiteral("2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << example;
    QTest::newRow("S2 worked out") << true << QStringLiteral("opts2")
                                   << QStringList{QStringLiteral("40"), QStringLiteral("2"),
                                                  QStringLiteral("1000"), unread}
                                   << example;
    // Here the calculator's piston 1 has the larger surface, 50 against 2, so it becomes 1 on the
    // page too instead of 2. F2 = 1000 × 2 / 50 = 40, which is 0,04 times F1.
    QTest::newRow("the smaller's box larger")
            << true << QStringLiteral("optf2")
            << QStringList{QStringLiteral("1000"), QStringLiteral("50"), unread,
                           QStringLiteral("2")}
            << QStringList{QStringLiteral("Sobre el émbolo mayor, de superficie S uno igual a 50, "
                                          "actúa una fuerza F uno igual a 1000"),
                           QStringLiteral("S dos igual a 2, recibe del líquido una fuerza F dos "
                                          "igual a 40: 0,04 veces F uno")};
    // F1 = 1000 × (-2) / 50 = -40. The result still reaches the figure, with a warning beside it.
    QTest::newRow("negative values")
            << true << QStringLiteral("optf1")
            << QStringList{unread, QStringLiteral("-2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << QStringList{QStringLiteral("F dos igual a menos 40"),
                           QStringLiteral("Con valores negativos la prensa no tiene sentido")};
    // F1 = 2 × 1E+300 / 4E+300 = 0.5: the operands are huge, but the result fits in a double.
    QTest::newRow("huge values") << true << QStringLiteral("optf1")
                                 << QStringList{unread, QStringLiteral("1E+300"),
                                                QStringLiteral("2"), QStringLiteral("4E+300")}
                                 << QStringList{QStringLiteral(
                                            "S dos igual a 1 por diez elevado a 300, actúa una "
                                            "fuerza F dos igual a 0,5")};
    // A surface of 0 counts as missing, so there is no result and the figure keeps its own values.
    QTest::newRow("missing data") << true << QStringLiteral("optf1")
                                  << QStringList{unread, QStringLiteral("0"),
                                                 QStringLiteral("1000"), QStringLiteral("50")}
                                  << QStringList();
    // F1 would be 1E+300 × 1E+300 / 1E-300, far above the largest double of about 1.8E+308, so
    // nothing reaches the figure.
    QTest::newRow("out of range") << false << QStringLiteral("optf1")
                                  << QStringList{unread, QStringLiteral("1E+300"),
                                                 QStringLiteral("1E+300"), QStringLiteral("1E-300")}
                                  << QStringList();
}

void TestBooklet::calculationReachesThePressFigure()
{
    QFETCH(bool, pageShownFirst);
    QFETCH(QString, option);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, described);
    // The expected texts have a decimal comma, as in "0,04". The former locale comes back even
    // when a failed check leaves the test early.
    const DefaultLocale spanish(QLocale(QLocale::Spanish, QLocale::Spain));
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    BookWindow *book = m_booklet->book();
    const BookControls bookControls(*book);
    // With the page already showing, the calculation has to update a visible figure; otherwise the
    // figure must pick the values up when it is first shown.
    if (pageShownFirst)
        book->showPage(11);
    const CalculatorControls controls(*calculator);
    // The option is picked before the boxes are filled, so whatever picking does to them cannot
    // alter the row's values.
    Clicks::click(control<QRadioButton>(*calculator, option));
    for (int i = 0; i < 4; ++i)
        controls.boxes().at(i)->setText(boxes.at(i));
    Clicks::click(controls.lblcalc);
    book->showPage(11);
    const QString description = figureDescription(bookControls.picfigura);
    // With nothing expected from the calculator, the figure must still describe its own example,
    // 10 square centimetres and 20 newtons. The loop below then has nothing to check.
    if (described.isEmpty()) {
        QVERIFY2(description.startsWith(
                         QStringLiteral("Sobre el émbolo menor, de superficie S dos "
                                        "igual a 10 centímetros cuadrados, se "
                                        "aplica una fuerza F dos igual a 20 newtons")),
                 qPrintable(description));
    }
    for (const QString &part : std::as_const(described))
        QVERIFY2(description.contains(part), qPrintable(description));
    // Reading the calculator's values in the book, a student is told how they are numbered.
    QCOMPARE(description.contains(QStringLiteral("numerados como en la página: el 2 es el "
                                                 "émbolo menor")),
             !described.isEmpty());
}

// Creates the application object and runs the private slots. The moc output is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestBooklet)
#include "tst_booklet.moc"
