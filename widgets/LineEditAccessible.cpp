// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineEditAccessible.h"

#include "AccessibleInterface.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

// Answers assistive technology from the line edit itself, keeping no copy of its text, caret or
// selection. Offsets count characters of the real text, and clamped() brings stray ones into
// range, while what is read out comes from shownText(), which masks a password. Requests by word,
// sentence or other unit go through units() to spanText(), which turns the span found into text
// and offsets.
LineEditAccessible::LineEditAccessible(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{ }

void LineEditAccessible::install()
{
    useAccessibleInterface<QLineEdit, LineEditAccessible>();
}

QLineEdit *LineEditAccessible::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

// The caller gets a bare pointer and uses it as the interface it asked for, so each branch first
// casts to that very base: the bases lie at different addresses within the object.
void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

bool LineEditAccessible::masked() const
{
    return edit()->echoMode() != QLineEdit::Normal;
}

// Gives one asterisk for each character of a password, so that offsets into the masked and the
// real text agree: "abc" gives "***". A box without echo gives an empty string, whatever it holds.
QString LineEditAccessible::shownText() const
{
    switch (edit()->echoMode()) {
    case QLineEdit::Normal:
        return edit()->text();
    case QLineEdit::NoEcho:
        return QString();
    case QLineEdit::Password:
    case QLineEdit::PasswordEchoOnEdit:
        break;
    }
    return QString(edit()->text().size(), u'*');
}

QString LineEditAccessible::text(QAccessible::Text textType) const
{
    QString text;
    if (textType == QAccessible::Value)
        text = shownText();
    // An empty value falls through to the base class too. The placeholder is the last resort, for
    // a description the base class leaves empty.
    if (text.isEmpty())
        text = QAccessibleWidget::text(textType);
    if (text.isEmpty() && textType == QAccessible::Description)
        text = edit()->placeholderText();
    return text;
}

void LineEditAccessible::setText(QAccessible::Text textType, const QString &text)
{
    if (textType != QAccessible::Value) {
        QAccessibleWidget::setText(textType, text);
        return;
    }
    // The validator may correct the text it is given, so it works on a copy, and the box gets that
    // copy. Text that is only the possible start of a valid entry (Intermediate) is turned down as
    // well, and the box stays as it was.
    QString newText = text;
    int position = 0;
    if (const QValidator *validator = edit()->validator();
        validator && validator->validate(newText, position) != QValidator::Acceptable)
        return;
    edit()->setText(newText);
}

int LineEditAccessible::characterCount() const
{
    return int(edit()->text().size());
}

int LineEditAccessible::clamped(int offset) const
{
    return std::clamp(offset, 0, characterCount());
}

// A negative end means the end of the text: with "12.5", (1, -1) gives "2.5". An empty or reversed
// range such as (3, 1) gives an empty string.
QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    const int start = clamped(startOffset);
    const int end = endOffset < 0 ? characterCount() : clamped(endOffset);
    return start < end ? shownText().mid(start, end - start) : QString();
}

TextUnits LineEditAccessible::units(QAccessible::TextBoundaryType boundaryType) const
{
    return TextUnits(shownText(), boundaryType);
}

QString LineEditAccessible::spanText(TextUnits::Span span, int *startOffset, int *endOffset) const
{
    // The span was sought in a row of asterisks and says nothing about real words, so both offsets
    // become -1 to mark that there is no answer.
    if (masked()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = span.start;
    *endOffset = span.end;
    return text(span.start, span.end);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return spanText(units(boundaryType).at(offset), startOffset, endOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return spanText(units(boundaryType).before(offset), startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    return spanText(units(boundaryType).after(offset), startOffset, endOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(clamped(position));
}

int LineEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // QLineEdit takes a start and a length, and a negative length selects backwards: (5, 2)
    // becomes start 5 and length -3, which selects 2 to 5 with the caret at 2.
    const int start = clamped(startOffset);
    edit()->setSelection(start, clamped(endOffset) - start);
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One font and colour throughout: the whole text is one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QRect LineEditAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return QRect();
    // The caret's rectangle places the text; a character lies its advance from the caret.
    const QString shown = shownText();
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics = edit()->fontMetrics();
    const int caretPosition = clamped(edit()->cursorPosition());
    // Only the difference between two advances counts, so text scrolled sideways needs no extra
    // step. With digits 8 pixels wide, the caret at 3 and offset 1, the character starts 8 - 24 =
    // -16 pixels from the caret's rectangle.
    const int left = caret.left() + metrics.horizontalAdvance(shown.left(offset))
                     - metrics.horizontalAdvance(shown.left(caretPosition));
    const int width = qMax(1, metrics.horizontalAdvance(shown.mid(offset, 1)));
    const QRect inEdit(left, caret.top(), width, caret.height());
    return QRect(edit()->mapToGlobal(inEdit.topLeft()), inEdit.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inEdit = edit()->mapFromGlobal(point);
    if (!edit()->rect().contains(inEdit))
        return -1;
    return edit()->cursorPositionAt(inEdit);
}

// The line edit keeps its caret in view, so moving the caret to the substring's end scrolls there.
// This moves the user's own caret and clears a selection.
void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(startIndex);
    edit()->setCursorPosition(clamped(endIndex));
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    const int start = clamped(startOffset);
    // A reversed range counts as empty: on "1234", (1, 3) leaves "14" and (3, 1) removes nothing.
    edit()->setText(edit()->text().remove(start, qMax(0, clamped(endOffset) - start)));
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    const int position = clamped(offset);
    edit()->setText(edit()->text().insert(position, text));
    // setText() leaves the caret at the end of the text, so it is moved to just after the inserted
    // piece: 2 characters inserted at 3 put it at 5.
    edit()->setCursorPosition(position + int(text.size()));
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    const int start = clamped(startOffset);
    // With an empty or reversed range this is an insertion at the start offset; on "1234", (1, 3)
    // with "9" gives "194".
    edit()->setText(edit()->text().replace(start, qMax(0, clamped(endOffset) - start), text));
}
