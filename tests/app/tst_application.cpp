// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "BookControls.h"
#include "BookWindow.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "Clicks.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "LabelButton.h"
#include "RecordingSpeech.h"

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
    // The cover must already be loaded, since the filter is installed on it at once. The
    // application is kept as a plain pointer and has to outlive the watcher; Qt drops the filter
    // by itself when the watcher is destroyed.
    CoverHideWatcher(Application *application)
        : m_application(application)
    {
        application->cover()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            ++hides;
            // Sampled at the moment of hiding, because afterwards the order of the two steps can
            // no longer be seen. A further hide would overwrite the value, so it means something
            // only together with hides == 1. book() is null until the book is loaded, hence the
            // test before isVisible().
            bookShownFirst = m_application->book() && m_application->book()->isVisible();
        }
        // False passes the event on, so watching does not keep the cover from hiding.
        return false;
    }

    int hides = 0;
    bool bookShownFirst = false;

private:
    Application *m_application;
};

LabelButton *abrirLibro(const Application &application)
{
    return control<LabelButton>(*application.cover(), u"lblabrirlibro");
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() by name around each test function and each data row, so
    // no test sees windows left by another.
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

private:
    // These helpers build on each other: cover, then book, then calculator. They are not slots, so
    // Qt Test does not run them as tests.
    Application *startedApplication();
    BookWindow *openedBook();
    CalculatorWindow *openedCalculator();

    std::unique_ptr<Application> m_application;
    // Watches the control without owning it: a QPointer turns null when its object is destroyed,
    // which endDestroysTheSpeechControl() relies on.
    QPointer<RecordingSpeech> m_speech;
    int m_speechCreated = 0;
};

void TestApplication::init()
{
    m_speechCreated = 0;
    // Creating the application does not call the factory. It runs when the book loads, so
    // m_speechCreated counts the loads: 0 with only the cover, 1 once the book is open. Capturing
    // this is valid because the test object owns the application.
    m_application = std::make_unique<Application>([this] {
        ++m_speechCreated;
        m_speech = new RecordingSpeech;
        return m_speech.data();
    });
}

void TestApplication::cleanup()
{
    m_application.reset();
}

Application *TestApplication::startedApplication()
{
    m_application->start();
    // Clicks need a window that is really on screen. On a timeout the helper returns null, as
    // QVERIFY cannot be used in a function that returns a value; the caller checks the pointer.
    if (!QTest::qWaitForWindowExposed(m_application->cover()))
        return nullptr;
    return m_application.get();
}

BookWindow *TestApplication::openedBook()
{
    Application *application = startedApplication();
    if (!application)
        return nullptr;
    Clicks::click(abrirLibro(*application));
    BookWindow *book = application->book();
    if (!book || !QTest::qWaitForWindowExposed(book))
        return nullptr;
    return book;
}

CalculatorWindow *TestApplication::openedCalculator()
{
    BookWindow *book = openedBook();
    if (!book)
        return nullptr;
    Clicks::click(BookControls(*book).txtcalculo);
    CalculatorWindow *calculator = m_application->calculator();
    if (!calculator || !QTest::qWaitForWindowExposed(calculator))
        return nullptr;
    return calculator;
}

void TestApplication::startLoadsOnlyTheCover()
{
    Application *application = startedApplication();
    QVERIFY(application);
    QVERIFY(application->cover()->isVisible());
    QVERIFY(application->cover()->isMaximized());
    QVERIFY(!application->book());
    QVERIFY(!application->calculator());
    // The book's load work (its lists and its speech control) has not run.
    QCOMPARE(m_speechCreated, 0);
}

void TestApplication::openBookShowsTheBookThenHidesTheCover()
{
    Application *application = startedApplication();
    QVERIFY(application);
    // Created after the cover exists and before the click that hides it. As a local it is gone
    // before cleanup() destroys the application.
    CoverHideWatcher watcher(application);

    Clicks::click(abrirLibro(*application));

    BookWindow *book = application->book();
    QVERIFY(book);
    QVERIFY(book->isVisible());
    QVERIFY(book->isMaximized());
    QCOMPARE(book->windowTitle(), QStringLiteral("Conceptos Básicos de Hidrostática"));
    QVERIFY(!application->cover()->isVisible());
    QVERIFY(application->cover()); // hidden, still loaded
    QVERIFY(!application->hasEnded());
    QCOMPARE(watcher.hides, 1);
    QVERIFY(watcher.bookShownFirst);
}

void TestApplication::bookLoadsOnce()
{
    BookWindow *book = openedBook();
    QVERIFY(book);
    QCOMPARE(m_speechCreated, 1);
    const BookControls controls(*book);
    QCOMPARE(controls.cmbspeed->count(), 131);
    // Called directly because the cover and its button are hidden by now. The second opening must
    // give the same window without repeating the load work: a list filled twice would hold 262
    // speeds instead of 131.
    m_application->openBook();
    QCOMPARE(m_application->book(), book);
    QCOMPARE(m_speechCreated, 1);
    QCOMPARE(controls.cmbspeed->count(), 131);
    QCOMPARE(controls.cmbtono->count(), 83);
}

void TestApplication::calculatorIsModelessAndCerrarKeepsItsState()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    BookWindow *book = m_application->book();
    QVERIFY(book->isVisible());
    QVERIFY(!calculator->isModal());
    const BookControls bookControls(*book);
    const CalculatorControls controls(*calculator);

    // The book stays usable while the calculator is open.
    Clicks::click(bookControls.lbldensidad);
    QCOMPARE(bookControls.lbltitulo->text(), QStringLiteral("Densidad"));

    // Two kinds of state are changed, a text and a chosen option with its colour, so that a
    // rebuilt window would be noticed below.
    controls.txts1->setText(QStringLiteral("2"));
    Clicks::click(controls.opts2);
    const QColor optionColour = controls.opts2->palette().color(QPalette::Window);
    Clicks::click(controls.lblcerrar);
    QVERIFY(!calculator->isVisible());
    // lblcerrar only hides the window and the same object stays loaded. The close box behaves
    // differently, see calculatorCloseBoxUnloadsIt().
    QCOMPARE(m_application->calculator(), calculator);

    Clicks::click(bookControls.txtcalculo);
    QCOMPARE(m_application->calculator(), calculator);
    QVERIFY(calculator->isVisible());
    QCOMPARE(controls.txts1->text(), QStringLiteral("2"));
    QVERIFY(controls.opts2->isChecked());
    QCOMPARE(controls.opts2->palette().color(QPalette::Window), optionColour);
}

void TestApplication::openingTheShownCalculatorKeepsIt()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    const CalculatorControls controls(*calculator);
    controls.txtf2->setText(QStringLiteral("1000"));
    Clicks::click(BookControls(*m_application->book()).txtcalculo);
    QCOMPARE(m_application->calculator(), calculator);
    QVERIFY(calculator->isVisible());
    QCOMPARE(controls.txtf2->text(), QStringLiteral("1000"));
}

void TestApplication::minimizedCalculatorComesBack_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("by its button") << false;
    QTest::newRow("by F9") << true;
}

void TestApplication::minimizedCalculatorComesBack()
{
    QFETCH(bool, byKey);
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    const CalculatorControls controls(*calculator);
    controls.txtf2->setText(QStringLiteral("1000"));
    // Adds the minimized flag to the current state instead of replacing it, so other flags
    // survive. The change may arrive later from the window system, so the next line polls.
    calculator->setWindowState(calculator->windowState() | Qt::WindowMinimized);
    QTRY_VERIFY(calculator->isMinimized());

    BookWindow *book = m_application->book();
    const BookControls bookControls(*book);
    if (byKey) {
        book->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(book));
        QTest::keyClick(bookControls.txttexto, Qt::Key_F9);
    } else {
        Clicks::click(bookControls.txtcalculo);
    }
    QTRY_VERIFY(!calculator->isMinimized());
    QVERIFY(calculator->isVisible());
    QCOMPARE(m_application->calculator(), calculator);
    QCOMPARE(controls.txtf2->text(), QStringLiteral("1000"));
    QTRY_VERIFY(calculator->isActiveWindow());
}

void TestApplication::minimizedMaximizedWindowComesBack_data()
{
    QTest::addColumn<bool>("book");
    QTest::newRow("cover") << false;
    QTest::newRow("book") << true;
}

void TestApplication::minimizedMaximizedWindowComesBack()
{
    QFETCH(bool, book);
    QWidget *window = book ? static_cast<QWidget *>(openedBook())
                           : static_cast<QWidget *>(startedApplication()->cover());
    QVERIFY(window);
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    // Nothing is clicked here: the window has to come back by itself, and still be maximized
    // afterwards.
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());
}

void TestApplication::calculatorCloseBoxUnloadsIt()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    control<QLineEdit>(*calculator, u"txtf1")->setText(QStringLiteral("123"));
    QPointer<CalculatorWindow> closed = calculator;
    QVERIFY(calculator->close());

    // The application forgets the window as soon as it closes, while the object may be deleted
    // later from the event loop; hence a plain check here and a polling one on the QPointer.
    QVERIFY(!m_application->calculator());
    QTRY_VERIFY(closed.isNull());
    QVERIFY(!m_application->hasEnded());
    QVERIFY(m_application->book()->isVisible());

    Clicks::click(BookControls(*m_application->book()).txtcalculo);
    CalculatorWindow *reopened = m_application->calculator();
    QVERIFY(reopened);
    // The 123 typed before is gone, which shows that a new window was loaded and not the old one
    // shown again.
    QCOMPARE(control<QLineEdit>(*reopened, u"txtf1")->text(), QStringLiteral("0"));
}

void TestApplication::coverCloseBoxBeforeOpeningEnds()
{
    Application *application = startedApplication();
    QVERIFY(application);
    QSignalSpy ended(application, &Application::ended);
    // close() returns true when the window accepts being closed. The cover is unloaded here,
    // unlike the hiding done when the book opens, so cover() is null afterwards.
    QVERIFY(application->cover()->close());
    QCOMPARE(ended.count(), 1);
    QVERIFY(!application->cover());
}

void TestApplication::bookCloseBoxEnds()
{
    BookWindow *book = openedBook();
    QVERIFY(book);
    QSignalSpy ended(m_application.get(), &Application::ended);
    QVERIFY(book->close());
    QCOMPARE(ended.count(), 1);
}

void TestApplication::salirEnds_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    // Expected number of ended signals, which salirEnds() also uses as a flag: 1 means ended and
    // book hidden, 0 means still running and book visible.
    QTest::addColumn<int>("ends");
    QTest::newRow("left click") << Qt::LeftButton << 1;
    QTest::newRow("right click") << Qt::RightButton << 1;
    QTest::newRow("middle click does nothing") << Qt::MiddleButton << 0;
}

void TestApplication::salirEnds()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, ends);
    BookWindow *book = openedBook();
    QVERIFY(book);
    QSignalSpy ended(m_application.get(), &Application::ended);
    Clicks::click(control<LabelButton>(*book, u"lblsalir"), mouseButton);
    QCOMPARE(ended.count(), ends);
    QCOMPARE(m_application->hasEnded(), ends == 1);
    QCOMPARE(book->isVisible(), ends == 0);
}

void TestApplication::salirWithTheCalculatorOpenEnds()
{
    CalculatorWindow *calculator = openedCalculator();
    QVERIFY(calculator);
    QSignalSpy ended(m_application.get(), &Application::ended);
    Clicks::click(control<LabelButton>(*m_application->book(), u"lblsalir"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!calculator->isVisible());
}

void TestApplication::endDestroysTheSpeechControl()
{
    BookWindow *book = openedBook();
    QVERIFY(book);
    QVERIFY(m_speech);
    Clicks::click(control<LabelButton>(*book, u"lblsalir"));
    // Reset here instead of waiting for cleanup(), because the check needs the application
    // destroyed while the test is still running.
    m_application.reset();
    QVERIFY(m_speech.isNull());
}

// Defines main() for this one test class. The class is declared in a .cpp file, so the moc output
// has to be included after it.
QTEST_MAIN(TestApplication)
#include "tst_application.moc"
