// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageTextBoxAccessible.h"

#include "PageTextBox.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

// Presents the page box to assistive technology in offsets of the written text, while the box's
// document also holds word joiners. Offsets are brought into range and pass through
// documentPosition() on their way to a cursor, and cursor positions come back through
// writtenPosition(); without these steps, positions after the first joiner would be off. TextUnits
// finds words and sentences in the written text, but lines come from the document's layout, as
// they depend on the wrapping.
PageTextBoxAccessible::PageTextBoxAccessible(PageTextBox *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{ }

PageTextBox *PageTextBoxAccessible::box() const
{
    return static_cast<PageTextBox *>(widget());
}

// Adds the text interface alone; a request for the editing interface goes to the base class, even
// though the role is EditableText.
void *PageTextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PageTextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString PageTextBoxAccessible::text(QAccessible::Text textType) const
{
    if (textType == QAccessible::Value)
        return box()->writtenText();
    return QAccessibleWidget::text(textType);
}

int PageTextBoxAccessible::clamped(int offset) const
{
    return std::clamp(offset, 0, characterCount());
}

// Leaves out the word joiners: "kg/m³" counts 5 characters, though the box shows it with 6.
// Offsets are clamped to this count, so it must stay that of the written text.
int PageTextBoxAccessible::characterCount() const
{
    return int(box()->writtenText().size());
}

QString PageTextBoxAccessible::text(int startOffset, int endOffset) const
{
    const int start = clamped(startOffset);
    const int end = endOffset < 0 ? characterCount() : clamped(endOffset);
    return start < end ? box()->writtenText().mid(start, end - start) : QString();
}

int PageTextBoxAccessible::cursorPosition() const
{
    // Both sides of a joiner give the same offset: in "kg/m³" the joiner stands at document
    // position 3, and positions 3 and 4 both give 3.
    return box()->writtenPosition(box()->textCursor().position());
}

void PageTextBoxAccessible::setCursorPosition(int position)
{
    // textCursor() returns a copy, so the move takes effect only once the copy is set back.
    QTextCursor cursor = box()->textCursor();
    cursor.setPosition(box()->documentPosition(clamped(position)));
    box()->setTextCursor(cursor);
}

int PageTextBoxAccessible::selectionCount() const
{
    return box()->textCursor().hasSelection() ? 1 : 0;
}

void PageTextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = box()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = box()->writtenPosition(cursor.selectionStart());
    *endOffset = box()->writtenPosition(cursor.selectionEnd());
}

void PageTextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = box()->textCursor();
    // The first move takes the anchor along and the second leaves it there, so their order
    // matters. With (5, 2) the anchor stays at 5 and the caret goes to 2, a selection made
    // backwards.
    cursor.setPosition(box()->documentPosition(clamped(startOffset)));
    cursor.setPosition(box()->documentPosition(clamped(endOffset)), QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
}

void PageTextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void PageTextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = box()->textCursor();
    cursor.clearSelection();
    box()->setTextCursor(cursor);
}

// Finds the wrapped line around an offset in two steps: the block that holds the document
// position, then the line within that block's layout. The layout counts from the start of its
// block, so the block's position is subtracted for the search and added again to the result.
void PageTextBoxAccessible::lineAt(int offset, int *start, int *end) const
{
    const int position = box()->documentPosition(clamped(offset));
    const QTextBlock block = box()->document()->findBlock(position);
    const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    const QTextLine line
            = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
    // Where no laid-out line is found, the whole text is taken as one line, so the callers get a
    // valid range in any case.
    if (!line.isValid()) {
        *start = 0;
        *end = characterCount();
        return;
    }
    const int lineStart = block.position() + line.textStart();
    *start = box()->writtenPosition(lineStart);
    *end = box()->writtenPosition(lineStart + line.textLength());
}

QString PageTextBoxAccessible::spanText(TextUnits::Span span, int *startOffset,
                                        int *endOffset) const
{
    *startOffset = span.start;
    *endOffset = span.end;
    return text(span.start, span.end);
}

QString PageTextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return spanText(TextUnits(box()->writtenText(), boundaryType).at(offset), startOffset,
                        endOffset);
    lineAt(offset, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString PageTextBoxAccessible::textBeforeOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return spanText(TextUnits(box()->writtenText(), boundaryType).before(offset), startOffset,
                        endOffset);
    int lineStart = 0;
    int lineEnd = 0;
    lineAt(offset, &lineStart, &lineEnd);
    // Nothing comes before the first line, which both offsets tell with -1.
    if (lineStart == 0) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    // The character before a line's start belongs to the line above or is the paragraph break
    // after it. With the paragraphs "ab" and "cd", offset 4 lies in the line from 3 to 5, so
    // offset 2 is looked up and gives the line from 0 to 2.
    lineAt(lineStart - 1, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString PageTextBoxAccessible::textAfterOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return spanText(TextUnits(box()->writtenText(), boundaryType).after(offset), startOffset,
                        endOffset);
    int lineStart = 0;
    int lineEnd = 0;
    lineAt(offset, &lineStart, &lineEnd);
    if (lineEnd >= characterCount()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    lineAt(lineEnd, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QRect PageTextBoxAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return QRect();
    QTextCursor cursor(box()->document());
    cursor.setPosition(box()->documentPosition(offset));
    const QRect before = box()->cursorRect(cursor);
    // The caret positions before and after the character give its width. For the "/" in "kg/m³"
    // they are 2 and 4, on both sides of the joiner as well.
    cursor.setPosition(box()->documentPosition(offset + 1));
    const QRect after = box()->cursorRect(cursor);
    // At the end of a line the next caret stands on another line and the difference says nothing
    // of the width, so an average width stands in for it.
    const int width = after.top() == before.top() ? after.left() - before.left()
                                                  : box()->fontMetrics().averageCharWidth();
    const QRect inViewport(before.left(), before.top(), qMax(1, width), before.height());
    return QRect(box()->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

// The point is in screen coordinates and is mapped to the viewport, not the box, because
// cursorForPosition() counts from there. A point outside the viewport gives -1.
int PageTextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inViewport = box()->viewport()->mapFromGlobal(point);
    if (!box()->viewport()->rect().contains(inViewport))
        return -1;
    return box()->writtenPosition(box()->cursorForPosition(inViewport).position());
}

void PageTextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(endIndex);
    // A cursor of its own finds the place, so the user's caret and selection stay as they are.
    QTextCursor cursor(box()->document());
    cursor.setPosition(box()->documentPosition(clamped(startIndex)));
    const QRect target = box()->cursorRect(cursor);
    QScrollBar *scroll = box()->verticalScrollBar();
    const int lineHeight = qMax(1, target.height());
    if (target.top() < 0 || target.bottom() > box()->viewport()->height())
        scroll->setValue(scroll->value() + target.top() / lineHeight);
}

QString PageTextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One font and colour throughout: the whole text is one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
