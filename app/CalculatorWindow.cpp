// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CalculatorWindow.h"

#include "AccessibleSilence.h"
#include "Announcer.h"
#include "ColourCode.h"
#include "Controls.h"
#include "KeyClicks.h"
#include "LabelButton.h"
#include "NumberBox.h"
#include "NumberText.h"
#include "OptionButton.h"
#include "PressWorking.h"
#include "WidgetColours.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <limits>

namespace {

// Lets the user pick one of four press quantities as the unknown, fill in the boxes and have it
// worked out. The rows table drives both the option buttons and the boxes, which are kept in
// arrays indexed by PressQuantity. Choosing or focusing an option recolours the options.
// calculate() passes the selection and the box texts to solvePress() and brings the outcome to the
// target box, the working line and the announcer. Creation order counts: the options need a
// heading, and the buttons need the boxes.
PictureWindow::Frame calculatorFrame()
{
    return {QStringLiteral("Cálculo de Prensa Hidrostática"),
            Twips::size(7500, 4470),
            PictureWindow::ShowState::Normal,
            ColourCode::ButtonFace,
            QStringLiteral("calculator"),
            QSize(500, 300)};
}

struct Row
{
    PressQuantity quantity;
    QLatin1StringView optionName;
    const char *caption;
    // The option's and the box's name to assistive technology: the caption as a voice needs it
    // spelled (the design captions leave out the accents), with the quantity's symbol.
    const char *accessibleName;
    QLatin1StringView boxName;
    int top;
};

// Top to bottom, which is also the focus order.
const Row rows[] = {
        {PressQuantity::F1, QLatin1StringView("optf1"),
         "Fuerza a Realizar:", "Fuerza a realizar, F1", QLatin1StringView("txtf1"), 2040},
        {PressQuantity::S1, QLatin1StringView("opts1"),
         "Area del embolo menor:", "Área del émbolo menor, S1", QLatin1StringView("txts1"), 2490},
        {PressQuantity::F2, QLatin1StringView("optf2"), "Peso a elevar:", "Peso a elevar, F2",
         QLatin1StringView("txtf2"), 2880},
        {PressQuantity::S2, QLatin1StringView("opts2"),
         "Area del embolo mayor:", "Área del émbolo mayor, S2", QLatin1StringView("txts2"), 3320},
};

// The notes are written in the ink of the press rule at the foot of the sheet.
constexpr quint32 inkColour = 0x008A4524;

// The value indexes m_options and m_boxes, so the enumerators have to number the slots from 0
// without gaps.
int indexOf(PressQuantity quantity)
{
    return int(quantity);
}

QLabel *heading(const QString &caption, quint32 colour, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    WidgetColours::setColour(label, QPalette::WindowText, colour);
    return label;
}

// A number of the working with the middle of its digits left out, its first kept characters, its
// last two digits and its exponent shown: "1.23456789012345E-300" as "1.234…45E-300". A word
// joiner after the "…" keeps the number on one line (a line may break after an ellipsis).
QString elidedNumber(const QString &number, int kept)
{
    const qsizetype exponent = number.indexOf(QLatin1Char('E'));
    const QString mantissa = exponent < 0 ? number : number.left(exponent);
    constexpr int lastDigits = 2;
    if (mantissa.size() <= kept + lastDigits + 1)
        return number;
    return mantissa.left(kept) + QStringLiteral("…\u2060") + mantissa.right(lastDigits)
           + (exponent < 0 ? QString() : number.mid(exponent));
}

// Where the number that starts at a digit ends: its digits and separators, then its exponent.
qsizetype numberEnd(const QString &text, qsizetype start)
{
    const auto digitAt = [&text](qsizetype i) {
        return i < text.size() && text.at(i).isDigit();
    };
    qsizetype end = start;
    while (digitAt(end) || ((text.at(end) == u'.' || text.at(end) == u',') && digitAt(end + 1)))
        ++end;
    if (end + 2 < text.size() && text.at(end) == u'E'
        && (text.at(end + 1) == u'+' || text.at(end + 1) == u'-') && digitAt(end + 2)) {
        end += 2;
        while (digitAt(end))
            ++end;
    }
    return end;
}

QString withNumbersElided(const QString &text, int kept)
{
    QString elided;
    for (qsizetype i = 0; i < text.size();) {
        if (!text.at(i).isDigit()) {
            elided += text.at(i++);
            continue;
        }
        const qsizetype end = numberEnd(text, i);
        elided += elidedNumber(text.mid(i, end - i), kept);
        i = end;
    }
    return elided;
}

// The text as it fits the label's lines. Only numbers written with fifteen digits and an exponent
// in every box need more lines than the label has: then the middle digits of the numbers are
// left out, as few as will do, so that every word that says what happened stays ("…: el
// resultado está fuera de rango"). Failing that, the text is cut after its last words that fit,
// ending in "…".
QString fittedToLabel(const QString &text, const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    const auto fits = [&](const QString &candidate) {
        const int flags = Qt::TextWordWrap | int(label->alignment());
        return metrics.boundingRect(room, flags, candidate).height() <= room.height();
    };
    if (fits(text))
        return text;
    constexpr int mostKept = 12;
    constexpr int fewestKept = 3;
    for (int kept = mostKept; kept >= fewestKept; --kept) {
        const QString elided = withNumbersElided(text, kept);
        if (fits(elided))
            return elided;
    }
    QStringList words = withNumbersElided(text, fewestKept).split(QLatin1Char(' '));
    while (words.size() > 1) {
        words.removeLast();
        const QString cut = words.join(QLatin1Char(' ')) + QStringLiteral(" …");
        if (fits(cut))
            return cut;
    }
    return words.first();
}

} // namespace

CalculatorWindow::CalculatorWindow(QWidget *parent)
    : PictureWindow(calculatorFrame(), parent)
{
    setObjectName(QStringLiteral("Calculo"));
    // The order is fixed: createRows() hands lblcalcular from createHeadings() to the options, and
    // createButtons() connects the boxes that createRows() makes.
    createHeadings();
    createRows();
    createButtons();
    createNotes();
    m_announcer = new Announcer(this);
    // A hidden window just remembers this as its focus widget, which showEvent() then looks for.
    optf1->setFocus();
}

void CalculatorWindow::createHeadings()
{
    placeControl(heading(QStringLiteral("Prensa Hidráulica"), ColourCode::Highlight, this),
                 QLatin1StringView("lblcalculosdeprensa"), Twips::rect(1440, 1200, 2655, 375),
                 DesignFont::sansSerif(13.5, true, true));
    lblcalcular = placeControl(
            heading(QStringLiteral("¿Qué quiero calcular?"), ColourCode::Highlight, this),
            QLatin1StringView("lblcalcular"), Twips::rect(1320, 1680, 2655, 375),
            DesignFont::sansSerif(9.75, true));
    placeControl(heading(QStringLiteral("Completar Datos"), ColourCode::DarkRed, this),
                 QLatin1StringView("lbldatos"), Twips::rect(3960, 1680, 1815, 375),
                 DesignFont::sansSerif(9.75, true, true));
}

void CalculatorWindow::createRows()
{
    QWidget *previous = nullptr;
    for (const Row &row : rows) {
        auto *option
                = placeControl(new OptionButton(QString::fromUtf8(row.caption), lblcalcular, this),
                               row.optionName, Twips::rect(1440, row.top, 2055, 255));
        option->setAccessibleName(QString::fromUtf8(row.accessibleName));
        option->setAutoFillBackground(true);
        WidgetColours::setColour(option, QPalette::Window, ColourCode::PaleYellow);
        option->installEventFilter(this);
        const PressQuantity quantity = row.quantity;
        connect(option, &QRadioButton::toggled, this, [this, quantity](bool checked) {
            if (checked)
                optionClicked(quantity);
        });
        m_options[indexOf(row.quantity)] = option;
        if (previous)
            setTabOrder(previous, option);
        previous = option;
    }
    for (const Row &row : rows) {
        auto *box = placeControl(new NumberBox(QStringLiteral("0"), this), row.boxName,
                                 Twips::rect(3960, row.top, 1695, 285));
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(std::numeric_limits<int>::max()); // a box takes a number of any length
        box->setAccessibleName(QString::fromUtf8(row.accessibleName));
        WidgetColours::setColour(box, QPalette::Base, ColourCode::WindowBackground);
        WidgetColours::setColour(box, QPalette::Text, ColourCode::WindowText);
        m_boxes[indexOf(row.quantity)] = box;
        setTabOrder(previous, box);
        previous = box;
    }
    optf1 = optionFor(PressQuantity::F1);
    txtf1 = boxFor(PressQuantity::F1);
    txts1 = boxFor(PressQuantity::S1);
    txtf2 = boxFor(PressQuantity::F2);
    txts2 = boxFor(PressQuantity::S2);
}

void CalculatorWindow::createButtons()
{
    auto button = [this](const QString &caption, QLatin1StringView name, int top) {
        return placeControl(new LabelButton(caption, ColourCode::White, ColourCode::White, this),
                            name, Twips::rect(6000, top, 975, 315),
                            DesignFont::sansSerif(8.25, true));
    };
    LabelButton *lblcalc = button(QStringLiteral("Calcular"), QLatin1StringView("lblcalc"), 2040);
    m_calculateButton = lblcalc;
    LabelButton *lblreset = button(QStringLiteral("Reset"), QLatin1StringView("lblreset"), 2450);
    LabelButton *lblcerrar = button(QStringLiteral("Cerrar"), QLatin1StringView("lblcerrar"), 2880);
    connect(lblcalc, &LabelButton::clicked, this, &CalculatorWindow::calculate);
    connect(lblreset, &LabelButton::clicked, this, &CalculatorWindow::reset);
    connect(lblcerrar, &LabelButton::clicked, this, &CalculatorWindow::closeClicked);

    for (QLineEdit *box : m_boxes)
        connect(box, &QLineEdit::returnPressed, lblcalc, &LabelButton::animateClick);
    lblcalc->setKeyHint(QStringLiteral("Intro en una casilla o una opción: calcular"));
    addKeyClick(this, {QKeySequence(Qt::CTRL | Qt::Key_R)}, lblreset);
    lblreset->setKeyHint(QStringLiteral("Ctrl+R: poner las casillas a 0"));
    addKeyClick(this, {Qt::Key_Escape}, lblcerrar);
    lblcerrar->setKeyHint(QStringLiteral("Esc: cerrar la calculadora"));
}

void CalculatorWindow::createNotes()
{
    placeControl(
            heading(QStringLiteral("Cualquier unidad sirve: una para las dos fuerzas y otra para "
                                   "las dos áreas."),
                    inkColour, this),
            QLatin1StringView("lblunidades"), Twips::rect(1320, 660, 5655, 255));
    // Under the boxes, left of the press rule; long numbers wrap onto a second and a third line.
    lblcuenta = placeControl(heading(QString(), inkColour, this), QLatin1StringView("lblcuenta"),
                             Twips::rect(1080, 3690, 4050, 600));
    // Has to agree with the word-wrap flag that fittedToLabel() measures with.
    lblcuenta->setWordWrap(true);
    lblcuenta->setAccessibleDescription(QStringLiteral("Cuenta del último cálculo"));
}

QRadioButton *CalculatorWindow::optionFor(PressQuantity quantity) const
{
    return m_options[indexOf(quantity)];
}

QLineEdit *CalculatorWindow::boxFor(PressQuantity quantity) const
{
    return m_boxes[indexOf(quantity)];
}

// Empty while no option is checked, which can be so until the first one gains the focus or the
// window is first shown.
std::optional<PressQuantity> CalculatorWindow::selectedQuantity() const
{
    for (const Row &row : rows) {
        if (optionFor(row.quantity)->isChecked())
            return row.quantity;
    }
    return std::nullopt;
}

bool CalculatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *option = qobject_cast<QRadioButton *>(watched);
    // An option button that receives the focus becomes selected.
    if (option && event->type() == QEvent::FocusIn && !option->isChecked())
        option->setChecked(true);
    // Return on an option calculates, as it does in a box: the usual default button of a dialog.
    if (option && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_calculateButton->animateClick();
            return true;
        }
    }
    return PictureWindow::eventFilter(watched, event);
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    PictureWindow::showEvent(event);
    // Done once, so a later opening of the same window keeps the option chosen before.
    // focusWidget() gives the remembered widget even while the window is inactive.
    if (!m_shownBefore) {
        m_shownBefore = true;
        // The window opens with the focus on the first option, which selects it, whether or not
        // the window manager activates the window straight away.
        if (focusWidget() == optf1 && !selectedQuantity())
            optf1->setChecked(true);
    }
}

void CalculatorWindow::optionClicked(PressQuantity quantity)
{
    // All four are recoloured, since the call brings the new choice but not which option was
    // yellow before.
    for (const Row &row : rows) {
        const quint32 colour
                = row.quantity == quantity ? ColourCode::Yellow : ColourCode::PaleYellow;
        WidgetColours::setColour(optionFor(row.quantity), QPalette::Window, colour);
    }
}

void CalculatorWindow::calculate()
{
    // The box typed in last shows its number as any box not being edited does, from its first
    // digit, rather than scrolled to its end.
    if (auto *typedIn = qobject_cast<NumberBox *>(focusWidget()))
        typedIn->finishEditing();
    const PressInputs inputs{txtf1->text(), txts1->text(), txtf2->text(), txts2->text()};
    const SolveOutcome outcome = solvePress(selectedQuantity(), inputs);
    const std::optional<QString> spoken = spokenPressWorking(outcome);
    if (const std::optional<QString> working = pressWorking(outcome))
        showWorking(*working, spoken.value_or(QString()));
    if (!outcome.target)
        return;
    QLineEdit *target = boxFor(*outcome.target);
    {
        // The announcement says the outcome in words. A screen reader would also read the box's
        // new text out, in its symbols ("Falta/n dato/s"), where the box has the focus.
        const AccessibleSilence silence(target);
        target->setText(outcome.text);
        // Edited again, a text too long for the box shows its start.
        target->setCursorPosition(0);
    }
    announceOutcome(spoken.value_or(QString()));
    if (outcome.kind != SolveOutcome::Kind::Solved) {
        // A message is no result: the yellow of the last one does not stay with it.
        if (m_resultBox == target) {
            WidgetColours::setColour(target, QPalette::Base, ColourCode::White);
            m_resultBox = nullptr;
        }
        return;
    }
    m_resultBox = target;
    // The result's box turns yellow and the others white, in this order.
    for (PressQuantity quantity :
         {PressQuantity::F1, PressQuantity::F2, PressQuantity::S1, PressQuantity::S2}) {
        const quint32 colour = quantity == *outcome.target ? ColourCode::Yellow : ColourCode::White;
        WidgetColours::setColour(boxFor(quantity), QPalette::Base, colour);
    }
    emit solved(outcome);
}

void CalculatorWindow::reset()
{
    m_resultBox = nullptr;
    for (QLineEdit *box : {txtf1, txts1, txtf2, txts2})
        WidgetColours::setColour(box, QPalette::Base, ColourCode::White);
    for (QLineEdit *box : {txtf1, txts1, txtf2, txts2})
        box->setText(formatInteger(0));
    showWorking(QString(), QString());
    m_announcer->announce(QStringLiteral("Las cuatro casillas vuelven a 0."));
}

// The focus stays where it was, most often in another box: a screen reader is told the working
// in words, which names the target and ends with the result (or says what is missing).
void CalculatorWindow::announceOutcome(const QString &spokenWorking)
{
    m_announcer->announce(spokenWorking);
}

void CalculatorWindow::showWorking(const QString &working, const QString &spokenWorking)
{
    const QString shown = fittedToLabel(working, lblcuenta);
    lblcuenta->setText(shown);
    lblcuenta->setToolTip(shown == working ? QString() : working);
    // A screen reader reads a label by its name, which always holds the whole line, in words.
    lblcuenta->setAccessibleName(spokenWorking);
}
