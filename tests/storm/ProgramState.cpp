// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramState.h"

#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "ColourCode.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "VoiceView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

#include <array>

namespace ProgramState {

namespace {

// Compares the running booklet's windows with the states it allows and returns the first mismatch
// as a sentence. Each rule helper answers with an empty string when its rule holds, so the caller
// passes on the first non-empty answer. brokenRule starts with the set of loaded and visible
// windows, because the later checks dereference the cover, then goes on to the cover's button, the
// book and the calculator. Nothing is remembered between calls: what the mouse is doing comes in
// from the caller and travels down as a Mouse.
constexpr int speedItems = 131;
constexpr int toneItems = 83;

// What the mouse is doing, as far as label buttons care.
struct Mouse
{
    bool buttonsUp = true;
    // A reference to the caller's set, which must outlive the Mouse; brokenRule builds one per
    // check and drops it on return.
    const QSet<const QObject *> &chordPressed;
};

// HexRgb leaves out alpha, so two colours that differ only there print alike in a report although
// they compare as different.
QString colourName(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

// Reads the Active group whichever window has the focus, so inactive or disabled shades never
// enter the comparison.
QColor windowColour(const QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(QPalette::Active, role);
}

// A label button shows its design colour, its press colour or its release colour; the press
// colour only while a mouse button is held or a key's click is under way.
QString labelButtonRule(const LabelButton *button, quint32 designColour, const Mouse &mouse)
{
    const quint32 shown = button->background();
    if (shown == LabelButton::pressColour) {
        // Any one of three things excuses the press colour: a held mouse button, a place in
        // chordPressed, or a pending click. While a mouse button is held the colour passes on
        // every label button, not just the one under the pointer.
        if (mouse.buttonsUp && !mouse.chordPressed.contains(button) && !button->isClickPending())
            return QStringLiteral("%1 keeps its press colour with no mouse button held")
                    .arg(button->objectName());
        return QString();
    }
    // The release colour is asked of the button itself. The report pads the code to eight hex
    // digits, so 0xffff reads 0000ffff.
    if (shown != designColour && shown != button->releaseColour())
        return QStringLiteral("%1 shows the colour code %2")
                .arg(button->objectName())
                .arg(shown, 8, 16, QLatin1Char('0'));
    return QString();
}

// Empty, or one page's title, page label and text together.
QString pageAreaRule(const BookControls &book)
{
    const QString title = book.lbltitulo->text();
    const QString label = book.lblpagina->text();
    const QString text = book.txttexto->writtenText();
    // All three must be empty together; a title left without its label and text goes on to the
    // table search.
    if (title.isEmpty() && label.isEmpty() && text.isEmpty())
        return QString();
    // One entry has to match in all three parts. The title of page 2 over the text of page 5 is
    // reported even though each is in the table.
    for (const PageEntry &page : PageTable::entries()) {
        if (page.title == title && page.pageLabel == label && page.text == text)
            return QString();
    }
    return QStringLiteral("the page area mixes pages: title \"%1\", label \"%2\", text \"%3...\"")
            .arg(title, label, text.left(40));
}

QString spokenWordRule(const BookControls &book)
{
    // The heard word is marked by an extra selection, which is separate from the text the user
    // selects with the mouse or keys.
    const QList<QTextEdit::ExtraSelection> marks = book.txttexto->extraSelections();
    if (marks.size() > 1)
        return QStringLiteral("%1 words are marked as being heard").arg(marks.size());
    if (marks.isEmpty())
        return QString();
    const QTextCursor &word = marks.first().cursor;
    // A cursor follows edits, so its selection collapses when the marked text is removed.
    // characterCount includes the closing paragraph separator: five characters count as 6, and a
    // word at their end has selectionEnd 5.
    if (!word.hasSelection() || word.selectionEnd() > book.txttexto->document()->characterCount())
        return QStringLiteral("the word marked as being heard lies outside the text");
    return QString();
}

bool showsState(const VoiceView &view, SpeechControl::State state)
{
    switch (state) {
    case SpeechControl::State::Starting:
        return view.state() == VoiceView::State::Starting;
    case SpeechControl::State::Idle:
        return view.state() == VoiceView::State::Idle;
    case SpeechControl::State::Speaking:
        return view.state() == VoiceView::State::Speaking;
    case SpeechControl::State::Unavailable:
        break;
    }
    // Reached by the break above, so every path returns a value; the switch has no default, which
    // lets the compiler warn about an unhandled enumerator.
    return view.state() == VoiceView::State::Unavailable;
}

QString readAloudRule(const BookControls &book)
{
    const SpeechControl::State state = book.window.speech()->state();
    // The storm's audio output never fails and the voice data is installed.
    if (state == SpeechControl::State::Unavailable)
        return QStringLiteral("speech became unavailable: %1")
                .arg(book.window.speech()->unavailableReason());
    if (!showsState(*book.voz, state))
        return QStringLiteral("the voice rectangle shows another state than the engine's");
    if (!book.chkvoz->isEnabled() || !book.chkvoz->toolTip().isEmpty())
        return QStringLiteral("\"Leer\" is disabled or explains a fault while speech works");
    // Checked while the engine is still starting too, so both lists must be full before speech is
    // ready.
    if (book.cmbspeed->count() != speedItems || book.cmbtono->count() != toneItems)
        return QStringLiteral("the lists hold %1 speeds and %2 tones")
                .arg(book.cmbspeed->count())
                .arg(book.cmbtono->count());
    return QString();
}

QString bookRule(const BookWindow &window, const Mouse &mouse)
{
    // Built anew on each check, so no control pointer is kept from one action to the next.
    const BookControls book(window);
    // Page numbers start at 1. Entry 3 rests on the window background and the others on white, so
    // the expected colour is chosen per entry.
    for (int number = 1; number <= PageTable::pageCount; ++number) {
        const quint32 design = number == 3 ? ColourCode::WindowBackground : ColourCode::White;
        if (QString broken = labelButtonRule(book.indexEntry(number), design, mouse);
            !broken.isEmpty())
            return broken;
    }
    for (const LabelButton *button : {book.txtcalculo, book.lblsalir}) {
        if (QString broken = labelButtonRule(button, ColourCode::White, mouse); !broken.isEmpty())
            return broken;
    }
    if (!book.txttexto->isReadOnly())
        return QStringLiteral("the page text became editable");
    // The braces evaluate all three rules before the loop starts; their order only decides which
    // broken one is reported.
    for (const QString &broken : {pageAreaRule(book), spokenWordRule(book), readAloudRule(book)}) {
        if (!broken.isEmpty())
            return broken;
    }
    return QString();
}

// The selected option is yellow and the others pale yellow; with none selected, all are pale.
QString optionColourRule(const CalculatorControls &calculator)
{
    // May be null. No option equals it then, so each is expected to be pale yellow, and the report
    // says "no option" instead of reading a name.
    const QRadioButton *selected = calculator.selectedOption();
    for (const QRadioButton *option : calculator.options()) {
        const quint32 code = option == selected ? ColourCode::Yellow : ColourCode::PaleYellow;
        const QColor shown = windowColour(option, QPalette::Window);
        if (shown != ColourCode::toColor(code))
            return QStringLiteral("%1 is %2 with %3 selected")
                    .arg(option->objectName(), colourName(shown),
                         selected ? selected->objectName() : QStringLiteral("no option"));
    }
    return QString();
}

// Boxes are white, yellow or the theme's window background; a yellow box (the last result)
// comes with the three others white.
QString boxColourRule(const CalculatorControls &calculator)
{
    const QColor white = ColourCode::toColor(ColourCode::White);
    const QColor yellow = ColourCode::toColor(ColourCode::Yellow);
    const QColor themed = ColourCode::toColor(ColourCode::WindowBackground);
    int yellows = 0;
    int whites = 0;
    for (const QLineEdit *box : calculator.boxes()) {
        const QColor shown = windowColour(box, QPalette::Base);
        // White is tested before the themed background, so if the two are the same colour the box
        // counts as white.
        if (shown == yellow)
            ++yellows;
        else if (shown == white)
            ++whites;
        else if (shown != themed)
            return QStringLiteral("%1 is %2").arg(box->objectName(), colourName(shown));
    }
    // One yellow and three whites pass; one yellow, two whites and a themed box are reported as "1
    // boxes are yellow and 2 white". With no yellow box, any mix of white and themed passes.
    if (yellows > 1 || (yellows == 1 && whites != 3))
        return QStringLiteral("%1 boxes are yellow and %2 white").arg(yellows).arg(whites);
    return QString();
}

QString calculatorRule(const CalculatorWindow &window, const Mouse &mouse)
{
    const CalculatorControls calculator(window);
    for (const LabelButton *button :
         {calculator.lblcalc, calculator.lblreset, calculator.lblcerrar}) {
        if (QString broken = labelButtonRule(button, ColourCode::White, mouse); !broken.isEmpty())
            return broken;
    }
    if (QString broken = optionColourRule(calculator); !broken.isEmpty())
        return broken;
    return boxColourRule(calculator);
}

// The loaded windows and which of them show: the cover until the book is shown, then the book.
QString windowFlowRule(const Booklet &application)
{
    // Makes the whole check valid only while the program runs: after "Salir" has ended it, this
    // would be reported as a fault.
    if (application.hasEnded())
        return QStringLiteral("the program ended before \"Salir\"");
    const CoverWindow *cover = application.cover();
    // The cover has to stay loaded for the whole run, even when hidden; brokenRule relies on this
    // when it looks up the cover's button.
    if (!cover)
        return QStringLiteral("the cover was unloaded");
    // No book yet means the cover stage, where the calculator must not be loaded either.
    if (!application.book()) {
        if (!cover->isVisible())
            return QStringLiteral("the cover is hidden before the book opened");
        if (application.calculator())
            return QStringLiteral("the calculator is loaded before the book");
        return QString();
    }
    if (!application.book()->isVisible())
        return QStringLiteral("the book is hidden");
    if (cover->isVisible())
        return QStringLiteral("the cover still shows with the book");
    return QString();
}

// Only the three windows show, besides pop-ups (lists, menus) and tooltips.
QString strayWindowRule(const Booklet &application)
{
    // The book and the calculator may be null here, which does no harm: topLevelWidgets holds no
    // null to match them.
    const QList<const QWidget *> ours{application.cover(), application.book(),
                                      application.calculator()};
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets are normal in Qt, such as a combo box's closed list, so only
        // visible ones count.
        if (!window->isVisible() || ours.contains(window))
            continue;
        // windowType strips the other window flags, so a frameless pop-up still compares equal to
        // Qt::Popup. A message box is neither of the two types and is reported.
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            continue;
        return QStringLiteral("an unexpected window shows: %1 \"%2\"")
                .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
    }
    return QString();
}

} // namespace

QString brokenRule(const Booklet &application, bool buttonsUp,
                   const QSet<const QObject *> &chordPressed)
{
    const Mouse mouse{buttonsUp, chordPressed};
    if (QString broken = windowFlowRule(application); !broken.isEmpty())
        return broken;
    if (QString broken = strayWindowRule(application); !broken.isEmpty())
        return broken;
    // Safe to dereference because windowFlowRule has already returned for a null cover. The button
    // is checked even after the book has replaced the cover on screen.
    if (QString broken
        = labelButtonRule(control<LabelButton>(*application.cover(), u"lblabrirlibro"),
                          ColourCode::LightGrey, mouse);
        !broken.isEmpty())
        return broken;
    // Null until the book is opened, and then its rules are skipped.
    if (const BookWindow *book = application.book()) {
        if (QString broken = bookRule(*book, mouse); !broken.isEmpty())
            return broken;
    }
    if (const CalculatorWindow *calculator = application.calculator())
        return calculatorRule(*calculator, mouse);
    return QString();
}

// Takes the first visible message box among the top-level windows, whatever opened it. A box
// without text gives the same answer as no box.
QString shownErrorReport()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            return box->text();
    }
    return QString();
}

} // namespace ProgramState
