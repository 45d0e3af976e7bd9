// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClickStorm.h"

#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "ProgramState.h"
#include "VoiceView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <array>
#include <tuple>
#include <utility>

namespace {

// Time between two looks of watchInnerLoops(). Each look answers an inner loop once at most, so a
// menu or message box may stay open for several of them.
constexpr int watchdogMs = 25;
// How many lines record() keeps for the failure message.
constexpr int recentActions = 15;
// How long a reading burst waits for speech before it picks the next page anyway.
constexpr int speakingWaitMs = 400;
// Longer than in a burst, as finish() wants "Salir" clicked during a reading. Running out of time
// is not a failure: it is only noted in the tally.
constexpr int salirSpeakingWaitMs = 10000;

// One key as it is sent and logged. The text is what the key event carries, empty for keys that
// type nothing; the name is UTF-8 and goes only to the log.
struct KeyStroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t *text;
    const char *name;
};

// What a user types into the boxes and lists, and the keys that move, select, edit and open.
const KeyStroke keyStrokes[] = {
        {Qt::Key_0, {}, u"0", "0"},
        {Qt::Key_1, {}, u"1", "1"},
        {Qt::Key_2, {}, u"2", "2"},
        {Qt::Key_5, {}, u"5", "5"},
        {Qt::Key_7, {}, u"7", "7"},
        {Qt::Key_9, {}, u"9", "9"},
        {Qt::Key_Period, {}, u".", "."},
        {Qt::Key_Comma, {}, u",", ","},
        {Qt::Key_Minus, {}, u"-", "-"},
        {Qt::Key_Plus, Qt::ShiftModifier, u"+", "+"},
        {Qt::Key_E, {}, u"e", "e"},
        {Qt::Key_E, Qt::ShiftModifier, u"E", "E"},
        {Qt::Key_Ampersand, Qt::ShiftModifier, u"&", "&"},
        {Qt::Key_H, Qt::ShiftModifier, u"H", "H"},
        {Qt::Key_O, Qt::ShiftModifier, u"O", "O"},
        {Qt::Key_A, {}, u"a", "a"},
        {Qt::Key_Ntilde, {}, u"ñ", "ñ"},
        {Qt::Key_questiondown, {}, u"¿", "¿"},
        {Qt::Key_nobreakspace, {}, u"\u00a0", "no-break space"},
        {Qt::Key_Space, {}, u" ", "Space"},
        {Qt::Key_Tab, {}, u"\t", "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, u"", "Shift+Tab"},
        {Qt::Key_Return, {}, u"\r", "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, u"\r", "Enter"},
        {Qt::Key_Escape, {}, u"\x1b", "Escape"},
        {Qt::Key_Backspace, {}, u"\b", "Backspace"},
        {Qt::Key_Delete, {}, u"\x7f", "Delete"},
        {Qt::Key_Up, {}, u"", "Up"},
        {Qt::Key_Down, {}, u"", "Down"},
        {Qt::Key_Left, {}, u"", "Left"},
        {Qt::Key_Right, {}, u"", "Right"},
        {Qt::Key_Right, Qt::ShiftModifier, u"", "Shift+Right"},
        {Qt::Key_Home, {}, u"", "Home"},
        {Qt::Key_End, {}, u"", "End"},
        {Qt::Key_PageUp, {}, u"", "PageUp"},
        {Qt::Key_PageDown, {}, u"", "PageDown"},
        {Qt::Key_F4, {}, u"", "F4"},
        {Qt::Key_Down, Qt::AltModifier, u"", "Alt+Down"},
        {Qt::Key_A, Qt::ControlModifier, u"", "Ctrl+A"},
        {Qt::Key_C, Qt::ControlModifier, u"", "Ctrl+C"},
        {Qt::Key_V, Qt::ControlModifier, u"", "Ctrl+V"},
        {Qt::Key_X, Qt::ControlModifier, u"", "Ctrl+X"},
        {Qt::Key_Z, Qt::ControlModifier, u"", "Ctrl+Z"},
        // The booklet's own keys, but Ctrl+Q: the storm ends at "Salir".
        {Qt::Key_PageDown, Qt::ControlModifier, u"", "Ctrl+PageDown"},
        {Qt::Key_PageUp, Qt::ControlModifier, u"", "Ctrl+PageUp"},
        {Qt::Key_F9, {}, u"", "F9"},
};

const char *buttonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::RightButton:
        return "right";
    case Qt::MiddleButton:
        return "middle";
    default:
        return "other";
    }
}

// Finds the widget behind a native window. Null when the window belongs to no widget, which
// describe() allows for.
QWidget *topLevelOf(QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// Falls back on the class name for objects without a name, and on "?" for null, as when nothing
// has the keyboard focus.
QString nameOf(const QObject *object)
{
    if (!object)
        return QStringLiteral("?");
    if (!object->objectName().isEmpty())
        return object->objectName();
    return QString::fromLatin1(object->metaObject()->className());
}

// Pop-ups and tool tips are not activated as other windows are, so callers test this before they
// call requestActivate().
bool isPopup(const QWindow *window)
{
    const Qt::WindowType type = window->type();
    return type == Qt::Popup || type == Qt::ToolTip;
}

QList<QWindow *> visibleWindows()
{
    QList<QWindow *> windows;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Empty windows are left out so that randomPointIn() has at least one point to draw.
        if (window->isVisible() && window->isExposed() && window->width() > 0
            && window->height() > 0)
            windows.append(window);
    }
    return windows;
}

} // namespace

// The seed feeds the random numbers and is also kept for the failure messages, so a failing run
// can be started again with the same draws. Timing can still change what they hit.
ClickStorm::ClickStorm(Booklet &application, quint32 seed, int actionCount, QObject *parent)
    : QObject(parent)
    , m_application(application)
    , m_seed(seed)
    , m_actionCount(actionCount)
    , m_random(seed)
{
    m_watchdog.setInterval(watchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, &ClickStorm::watchInnerLoops);
}

void ClickStorm::start()
{
    // Installed on the application, so the filter sees the presses sent to each label button,
    // whichever window it is in.
    qApp->installEventFilter(this);
    m_watchdog.start();
    // The first step comes from the event loop, because step() measures the loop level and that is
    // zero until a loop runs.
    QTimer::singleShot(0, this, &ClickStorm::step);
}

void ClickStorm::step()
{
    if (m_finished)
        return;
    // Measured once, in the first step, where no action has opened a loop yet. Later, a deeper
    // level means that an action is inside a menu, a drag or a message box. Zero stands for "not
    // measured".
    if (m_outerLoopLevel == 0)
        m_outerLoopLevel = QThread::currentThread()->loopLevel();
    // Looked at before the count, so that a report left by the last action is still found.
    if (const QString report = ProgramState::shownErrorReport(); !report.isEmpty()) {
        fail(QStringLiteral("the error report shows: ") + report);
        return;
    }
    if (m_tally.actions >= m_actionCount) {
        finish();
        return;
    }
    ++m_tally.actions;
    // Tells watchInnerLoops() that a deeper loop belongs to an action and may be answered.
    m_acting = true;
    act();
    m_acting = false;
    // The watchdog may have called fail() while the action was in an inner loop.
    if (m_finished)
        return;
    // The check is told whether the mouse is free and which label buttons got a press with another
    // button down, since both are states that the storm itself brings about.
    if (const QString broken = ProgramState::brokenRule(m_application, !m_held, m_chordPressed);
        !broken.isEmpty()) {
        fail(broken);
        return;
    }
    // The next action comes from the event loop, so that everything this one started (repaints,
    // speech, deferred deletes) has its turn first.
    QTimer::singleShot(0, this, &ClickStorm::step);
}

void ClickStorm::act()
{
    // The limits add up to 100, so each width is a percentage: 22 for a click on a control, 18 for
    // a click anywhere, 1 for closing the calculator. Releases (8) outweigh presses (6), so
    // buttons do not stay held for long.
    const int roll = int(m_random.bounded(100));
    if (roll < 22)
        clickControl(false);
    else if (roll < 40)
        clickAnywhere(false);
    else if (roll < 44)
        clickControl(true);
    else if (roll < 48)
        clickAnywhere(true);
    else if (roll < 54)
        press();
    else if (roll < 62)
        release();
    else if (roll < 68)
        move();
    else if (roll < 90)
        typeKey();
    else if (roll < 94)
        readingBurst();
    else if (roll < 99)
        wait();
    else
        closeCalculator();
}

// Brings the program to a known state and ends it through "Salir", during a reading if possible.
// Pop-ups go first and held buttons next, since either would take the clicks that follow.
void ClickStorm::finish()
{
    // Keeps the watchdog answering any inner loop that these last clicks open.
    m_acting = true;
    closePopups();
    releaseAll();
    // The random actions may never have opened the book.
    if (!m_application.book())
        clickWidget(control<LabelButton>(*m_application.cover(), u"lblabrirlibro"));
    BookWindow *book = m_application.book();
    if (!book) {
        fail(QStringLiteral("\"Abrir Libro\" did not open the book"));
        return;
    }
    const BookControls ui(*book);
    if (!ui.chkvoz->isChecked())
        clickWidget(ui.chkvoz);
    clickWidget(ui.indexEntry(1 + int(m_random.bounded(PageTable::pageCount))));
    m_tally.salirWhileSpeaking
            = QTest::qWaitFor([this] { return isSpeaking(); }, salirSpeakingWaitMs);
    // Set before the click on "Salir", so that neither the watchdog nor a queued step acts on a
    // program that is ending.
    m_finished = true;
    m_watchdog.stop();
    clickWidget(ui.lblsalir);
    m_acting = false;
    if (!m_application.hasEnded()) {
        // Exit code 2 sets this case apart from fail(), which uses 3.
        m_failure = QStringLiteral("seed %1: \"Salir\" did not end the program").arg(m_seed);
        QCoreApplication::exit(2);
    }
}

void ClickStorm::fail(const QString &rule)
{
    // Only the first failure is kept; what follows it may be just a consequence.
    if (!m_failure.isEmpty())
        return;
    // The rule and the action list go into one arg() call, which replaces both at once: a "%1"
    // inside the rule's text is then not taken for a place to fill.
    m_failure = QStringLiteral("seed %1, after action %2: %3\nLast actions:\n  %4")
                        .arg(m_seed)
                        .arg(m_tally.actions)
                        .arg(rule, m_recent.join(QStringLiteral("\n  ")));
    m_finished = true;
    m_watchdog.stop();
    // Leaves every event loop, the inner ones of a menu or a message box included.
    QCoreApplication::exit(3);
}

// Notes the label buttons that Qt hands a press while another button is held: that happens when
// a closing pop-up has dropped the other gesture's grab, and the press's release then goes
// nowhere.
bool ClickStorm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<LabelButton *>(watched)) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // buttons() includes the button just pressed, so the two are equal when no other is down.
        // A left press with the right button held gives left and right against left, and is noted.
        // A later press on its own takes the label button off the set again.
        if (press->buttons() != press->button())
            m_chordPressed.insert(watched);
        else
            m_chordPressed.remove(watched);
    }
    return QObject::eventFilter(watched, event);
}

// A context menu, a drag or a message box runs an event loop inside the current action; a user
// then answers it.
void ClickStorm::watchInnerLoops()
{
    // The timer also fires inside nested loops, which is what lets the storm act while act() has
    // not returned.
    if (!m_acting || m_finished || QThread::currentThread()->loopLevel() <= m_outerLoopLevel)
        return;
    // step() cannot look for the report while the inner loop holds it up, so it is done here too.
    if (const QString report = ProgramState::shownErrorReport(); !report.isEmpty()) {
        fail(QStringLiteral("the error report shows: ") + report);
        return;
    }
    ++m_tally.innerLoopActions;
    // Escape closes a menu or refuses a question; a click may pick an item or press a button.
    // Drawing between them lets both kinds of answer occur.
    if (m_random.bounded(2) == 0) {
        if (QWindow *window = keyWindow()) {
            record(QStringLiteral("(inner loop) Escape"));
            sendKeyStroke(window, Qt::Key_Escape, {}, QStringLiteral("\x1b"));
        }
        return;
    }
    const QList<QWindow *> windows = visibleWindows();
    if (windows.isEmpty())
        return;
    QWindow *window = windows.at(int(m_random.bounded(int(windows.size()))));
    const QPoint position = randomPointIn(window);
    record(QStringLiteral("(inner loop) left click at %1").arg(describe(window, position)));
    QTest::mouseClick(window, Qt::LeftButton, {}, position);
    // The click ended with a release of the left button, so a left press held from before is over
    // too.
    m_held &= ~Qt::MouseButtons(Qt::LeftButton);
}

void ClickStorm::clickAnywhere(bool twice)
{
    QWindow *window = mouseWindow();
    if (!window)
        return;
    click(window, randomPointIn(window), randomButton(), twice);
}

void ClickStorm::clickControl(bool twice)
{
    const QList<QWidget *> candidates = controls();
    if (candidates.isEmpty())
        return;
    QWidget *control = candidates.at(int(m_random.bounded(int(candidates.size()))));
    QWindow *window = nullptr;
    const QPoint position = randomPointIn(control, &window);
    // clickAnywhere() then gets its window from mouseWindow(), which keeps to the one of the
    // gesture.
    if (m_held && window != m_heldWindow) {
        // The window system keeps a held button's gesture in its window.
        clickAnywhere(twice);
        return;
    }
    // Mostly the left button, as users click controls.
    click(window, position, m_random.bounded(4) == 0 ? randomButton() : Qt::LeftButton, twice);
}

void ClickStorm::click(QWindow *window, QPoint position, Qt::MouseButton button, bool twice)
{
    // A button that is down cannot go down again, so the click becomes a release. With several
    // buttons held, release() draws which one goes up.
    if (m_held.testFlag(button)) {
        release();
        return;
    }
    // A real click also makes its window the active one; the test events do not do that by
    // themselves.
    if (!isPopup(window) && QGuiApplication::focusWindow() != window)
        window->requestActivate();
    record(QStringLiteral("%1 %2 click at %3")
                   .arg(twice ? QStringLiteral("double") : QStringLiteral("single"),
                        QLatin1StringView(buttonName(button)), describe(window, position)));
    if (twice) {
        ++m_tally.doubleClicks;
        QTest::mouseDClick(window, button, {}, position);
    } else {
        ++m_tally.clicks;
        QTest::mouseClick(window, button, {}, position);
    }
}

void ClickStorm::press()
{
    const Qt::MouseButton button = randomButton();
    if (m_held.testFlag(button)) {
        release();
        return;
    }
    QWindow *window = mouseWindow();
    if (!window)
        return;
    const QPoint position = randomPointIn(window);
    if (!isPopup(window) && QGuiApplication::focusWindow() != window)
        window->requestActivate();
    record(QStringLiteral("%1 press at %2")
                   .arg(QLatin1StringView(buttonName(button)), describe(window, position)));
    ++m_tally.presses;
    // Noted before the event is sent: the press may open a menu whose loop runs inside the call,
    // and the watchdog reads and changes these members meanwhile.
    m_held |= button;
    m_heldWindow = window;
    QTest::mousePress(window, button, {}, position);
}

void ClickStorm::release()
{
    // With nothing to release, the action becomes a move of the mouse.
    if (!m_held) {
        move();
        return;
    }
    QList<Qt::MouseButton> held;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (m_held.testFlag(button))
            held.append(button);
    }
    const Qt::MouseButton button = held.at(int(m_random.bounded(int(held.size()))));
    QWindow *window = mouseWindow();
    if (!window)
        return;
    // Drawn anew, so the release often lands away from the press, as when a user slides off a
    // button before letting go.
    const QPoint position = randomPointIn(window);
    record(QStringLiteral("%1 release at %2")
                   .arg(QLatin1StringView(buttonName(button)), describe(window, position)));
    ++m_tally.releases;
    // Cleared before the event goes out, for the same reason as in press().
    m_held &= ~Qt::MouseButtons(button);
    QTest::mouseRelease(window, button, {}, position);
}

void ClickStorm::move()
{
    // With a button held this is the window of the gesture, so the move is a drag there.
    QWindow *window = mouseWindow();
    if (!window)
        return;
    const QPoint position = randomPointIn(window);
    record(QStringLiteral("move to %1").arg(describe(window, position)));
    ++m_tally.moves;
    QTest::mouseMove(window, position);
}

void ClickStorm::typeKey()
{
    QWindow *window = keyWindow();
    if (!window)
        return;
    const KeyStroke &stroke = keyStrokes[m_random.bounded(quint32(std::size(keyStrokes)))];
    record(QStringLiteral("key %1 into %2")
                   .arg(QString::fromUtf8(stroke.name), nameOf(QGuiApplication::focusObject())));
    ++m_tally.keys;
    sendKeyStroke(window, stroke.key, stroke.modifiers, QString::fromUtf16(stroke.text));
}

// Modifiers down, the key down and up, modifiers up, as a keyboard sends them. Any of them may
// close and delete the window (a menu, a list): what is left then goes nowhere.
void ClickStorm::sendKeyStroke(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers,
                               const QString &text)
{
    static const std::array<std::pair<Qt::KeyboardModifier, Qt::Key>, 3> modifierKeys{
            {{Qt::ShiftModifier, Qt::Key_Shift},
             {Qt::ControlModifier, Qt::Key_Control},
             {Qt::AltModifier, Qt::Key_Alt}}};
    // Turns null when the window is deleted, so it can be tested before each event.
    const QPointer<QWindow> target(window);
    Qt::KeyboardModifiers held;
    for (const auto &[modifier, modifierKey] : modifierKeys) {
        if (!modifiers.testFlag(modifier) || !target)
            continue;
        // Added before the event, which thus carries its own modifier. Ctrl+A gives Control down,
        // A down, A up, Control up.
        held |= modifier;
        QTest::simulateEvent(target.data(), true, modifierKey, held, QString(), false);
    }
    if (target)
        QTest::simulateEvent(target.data(), true, key, modifiers, text, false);
    if (target)
        QTest::simulateEvent(target.data(), false, key, modifiers, text, false);
    // In the reverse order of the presses. "held" has only the modifiers that were sent down, so
    // no other key is let go.
    for (auto it = modifierKeys.rbegin(); it != modifierKeys.rend(); ++it) {
        if (!held.testFlag(it->first) || !target)
            continue;
        held &= ~Qt::KeyboardModifiers(it->first);
        QTest::simulateEvent(target.data(), false, it->second, held, QString(), false);
    }
}

// "Leer" checked, then pages picked in quick succession, some while the last one is heard.
void ClickStorm::readingBurst()
{
    BookWindow *book = m_application.book();
    // Without an open book or with "Leer" disabled there is nothing to read, so an ordinary click
    // takes the burst's place.
    if (!book || !book->isVisible() || !control<QCheckBox>(*book, u"chkvoz")->isEnabled()) {
        clickControl(false);
        return;
    }
    const BookControls ui(*book);
    ++m_tally.readingBursts;
    // A pop-up would catch the clicks meant for the pages, and clickWidget() does not look at held
    // buttons.
    closePopups();
    releaseAll();
    if (!ui.chkvoz->isChecked())
        clickWidget(ui.chkvoz);
    // From 3 to 8 pages, as bounded(6) gives 0 to 5.
    const int pages = 3 + int(m_random.bounded(6));
    // The waits and clicks below process events, in which the watchdog may end the storm, so both
    // conditions are tested again for each page.
    for (int i = 0; i < pages && !m_finished && m_application.book(); ++i) {
        // Half of the changes wait for the voice, so they interrupt a reading; the others may come
        // while it is still starting. A wait that runs out is no failure.
        if (m_random.bounded(2) == 0)
            std::ignore = QTest::qWaitFor([this] { return isSpeaking(); }, speakingWaitMs);
        // Read before the click, which itself changes the state.
        const bool speaking = isSpeaking();
        clickWidget(ui.indexEntry(1 + int(m_random.bounded(PageTable::pageCount))));
        if (speaking)
            ++m_tally.pageChangesWhileSpeaking;
        QTest::qWait(int(m_random.bounded(40)));
    }
}

void ClickStorm::wait()
{
    const int ms = int(m_random.bounded(80));
    record(QStringLiteral("wait %1 ms").arg(ms));
    QTest::qWait(ms);
}

// The calculator's close box unloads it; "Cálculo de prensa Hidráulica" loads it again.
void ClickStorm::closeCalculator()
{
    CalculatorWindow *calculator = m_application.calculator();
    if (!calculator || !calculator->isVisible()) {
        clickControl(false);
        return;
    }
    record(QStringLiteral("close box of Calculo"));
    ++m_tally.calculatorCloses;
    // Lets go of a gesture begun in this window before the window goes away.
    if (m_heldWindow == calculator->windowHandle())
        releaseAll();
    // Closing the native window sends a close event, as the close box does, where hiding the
    // widget would not.
    calculator->windowHandle()->close();
}

// For steps that need a given control to react, with a plain left click at its centre. Callers
// release held buttons first, since the left one could not be pressed twice.
void ClickStorm::clickWidget(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    // The event is sent to the native window, so the point has to be in the coordinates of the
    // top-level widget.
    const QPoint position = widget->mapTo(widget->window(), widget->rect().center());
    if (QGuiApplication::focusWindow() != window)
        window->requestActivate();
    record(QStringLiteral("left click on %1").arg(nameOf(widget)));
    ++m_tally.clicks;
    QTest::mouseClick(window, Qt::LeftButton, {}, position);
}

void ClickStorm::releaseAll()
{
    while (m_held)
        release();
}

void ClickStorm::closePopups()
{
    // One Escape closes one level of nested menus. The limit of five keeps a pop-up that ignores
    // Escape from holding up the storm.
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        record(QStringLiteral("Escape to close a pop-up"));
        sendKeyStroke(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape, {},
                      QStringLiteral("\x1b"));
    }
}

// Called before the event is sent, so the action that sets off a failure is already in the list.
// Lines from one action share its number, as a reading burst shows.
void ClickStorm::record(const QString &action)
{
    // Static, so the environment is read only once.
    static const bool tracing = qEnvironmentVariableIsSet("HIDRO_STORM_TRACE");
    if (tracing)
        qInfo("%d: %s", m_tally.actions, qPrintable(action));
    m_recent.append(QStringLiteral("%1: %2").arg(m_tally.actions).arg(action));
    if (m_recent.size() > recentActions)
        m_recent.removeFirst();
}

// While a button is held its gesture stays in the window that got the press, as the window
// system's grab keeps it; otherwise any visible window, pop-ups included.
QWindow *ClickStorm::mouseWindow()
{
    if (m_held) {
        // When the window of the gesture is gone, the first visible one takes over and is
        // remembered, so that the later moves and the release go to a single window. Null when
        // none is visible, and the callers then skip the action.
        if (m_heldWindow && m_heldWindow->isVisible())
            return m_heldWindow;
        m_heldWindow = nullptr;
        const QList<QWindow *> windows = visibleWindows();
        if (windows.isEmpty())
            return nullptr;
        m_heldWindow = windows.first();
        return m_heldWindow;
    }
    const QList<QWindow *> windows = visibleWindows();
    if (windows.isEmpty())
        return nullptr;
    return windows.at(int(m_random.bounded(int(windows.size()))));
}

// Keys go to the active window, as the window system sends them.
QWindow *ClickStorm::keyWindow()
{
    QWindow *focused = QGuiApplication::focusWindow();
    if (focused && focused->isVisible())
        return focused;
    for (QWindow *window : visibleWindows()) {
        if (!isPopup(window)) {
            // Activation may take effect later, but the window is returned now and gets the key at
            // once.
            window->requestActivate();
            return window;
        }
    }
    return nullptr;
}

// Anywhere in the window except on "Salir", which ends the storm.
QPoint ClickStorm::randomPointIn(QWindow *window)
{
    // Stays empty for windows other than the book's. An empty rectangle contains no point, so the
    // first draw is then taken.
    QRect salir;
    if (const BookWindow *book = m_application.book(); book && book->windowHandle() == window) {
        const LabelButton *button = control<LabelButton>(*book, u"lblsalir");
        // The label's place in window coordinates, the same ones the random points are drawn in.
        salir = QRect(button->mapTo(book, QPoint(0, 0)), button->size());
    }
    QPoint position;
    do {
        position = QPoint(int(m_random.bounded(window->width())),
                          int(m_random.bounded(window->height())));
    } while (salir.contains(position));
    return position;
}

QPoint ClickStorm::randomPointIn(QWidget *widget, QWindow **window)
{
    *window = widget->window()->windowHandle();
    // Keeps the limit at one or more, so a control of zero size gives the point (0, 0).
    const QPoint inWidget(int(m_random.bounded(qMax(1, widget->width()))),
                          int(m_random.bounded(qMax(1, widget->height()))));
    return widget->mapTo(widget->window(), inWidget);
}

// What a user can click at this moment, gathered anew for each action because windows open and
// close in between.
QList<QWidget *> ClickStorm::controls() const
{
    QList<QWidget *> controls;
    if (CoverWindow *cover = m_application.cover(); cover && cover->isVisible())
        controls.append(control<LabelButton>(*cover, u"lblabrirlibro"));
    if (BookWindow *book = m_application.book(); book && book->isVisible()) {
        const BookControls ui(*book);
        for (int number = 1; number <= PageTable::pageCount; ++number)
            controls.append(ui.indexEntry(number));
        // "Salir" is left out of the list, as only finish() may click it.
        controls.append({ui.txtcalculo, ui.chkvoz, ui.cmbspeed, ui.cmbtono, ui.txttexto, ui.voz});
    }
    if (CalculatorWindow *calculator = m_application.calculator();
        calculator && calculator->isVisible()) {
        const CalculatorControls ui(*calculator);
        for (QRadioButton *option : ui.options())
            controls.append(option);
        for (QLineEdit *box : ui.boxes())
            controls.append(box);
        controls.append({ui.lblcalc, ui.lblreset, ui.lblcerrar});
    }
    // Open lists and menus: their items.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Popup)
            controls.append(window);
    }
    return controls;
}

Qt::MouseButton ClickStorm::randomButton()
{
    // Left 12 in 20, right 5, middle 3. clickControl() draws here one time in four and otherwise
    // takes the left, so its clicks are left in 3/4 + 1/4 × 12/20 = 90% of cases.
    const int roll = int(m_random.bounded(20));
    if (roll < 12)
        return Qt::LeftButton;
    if (roll < 17)
        return Qt::RightButton;
    return Qt::MiddleButton;
}

bool ClickStorm::isSpeaking() const
{
    const BookWindow *book = m_application.book();
    // Without a book there is no speech to ask, and the answer is false.
    return book && book->speech()->state() == SpeechControl::State::Speaking;
}

QString ClickStorm::describe(QWindow *window, QPoint position) const
{
    QWidget *topLevel = topLevelOf(window);
    if (!topLevel)
        return QStringLiteral("(%1, %2) of a window").arg(position.x()).arg(position.y());
    QWidget *child = topLevel->childAt(position);
    // Where no child lies at the point, the top-level's own name stands in the brackets too, as
    // for the items of a menu, which are not widgets.
    return QStringLiteral("(%1, %2) of %3 [%4]")
            .arg(position.x())
            .arg(position.y())
            .arg(nameOf(topLevel), nameOf(child ? child : topLevel));
}
