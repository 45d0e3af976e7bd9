// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberBox.h"

#include "AccessibleSilence.h"
#include "LineEditAccessible.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit keeps this much room between its contents rectangle and its text.
constexpr int textMargin = 2;

} // namespace

// Shows a number whole during editing and elided in the middle otherwise, with m_editing deciding
// which. Key, mouse and input method events set that flag before QLineEdit handles them; losing
// the focus, finishEditing() or a text change from the program clears it. shownText() picks the
// text to show, and paintEvent() draws it itself only when it differs from the real text.
NumberBox::NumberBox(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
    LineEditAccessible::install();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_userChange)
            m_editing = false;
    });
}

QString NumberBox::shownText() const
{
    if (m_editing)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect().width());
}

void NumberBox::startEditing()
{
    if (m_editing)
        return;
    m_editing = true;
    update();
}

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    startEditing();
    // Marks changes made during the base handler as the user's, so that the textChanged handler
    // leaves m_editing set. The old value comes back on every way out.
    const QScopedValueRollback userChange(m_userChange, true);
    QLineEdit::keyPressEvent(event);
}

void NumberBox::mousePressEvent(QMouseEvent *event)
{
    startEditing();
    QLineEdit::mousePressEvent(event);
}

void NumberBox::inputMethodEvent(QInputMethodEvent *event)
{
    startEditing();
    const QScopedValueRollback userChange(m_userChange, true);
    QLineEdit::inputMethodEvent(event);
}

void NumberBox::finishEditing()
{
    if (!m_editing)
        return;
    // Works during a key press too, when the textChanged handler would leave the flag set.
    m_editing = false;
    update();
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    m_editing = false;
    // Has to exist before the base handler runs, and lasts until this function returns, so it
    // covers the deselection made there.
    const AccessibleSilence silence(this);
    QLineEdit::focusOutEvent(event);
}

QRect NumberBox::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Must match the room QLineEdit gives its text, or elision would start too early or too late:
    // contents 100 pixels wide without text margins leave 96.
    return contents.marginsRemoved(textMargins()).adjusted(textMargin, 0, -textMargin, 0);
}

void NumberBox::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect room = textRect();
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), this->alignment());
    QRect textArea = QStyle::alignedRect(
            layoutDirection(), alignment,
            QSize(fontMetrics().horizontalAdvance(shown), room.height()), room);
    QPalette::ColorRole textRole = QPalette::Text;
    // Offsets of a selection do not fit a text with its middle left out, so even a partial
    // selection highlights all of the elided text.
    if (hasSelectedText()) {
        painter.fillRect(textArea, palette().brush(QPalette::Highlight));
        textRole = QPalette::HighlightedText;
    }
    painter.setPen(palette().color(textRole));
    painter.drawText(textArea, int(alignment | Qt::AlignVCenter), shown);
}
