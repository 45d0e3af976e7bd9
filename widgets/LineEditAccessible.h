// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TextUnits.h"

#include <QAccessibleWidget>

class QLineEdit;

// What assistive technology is given of every line edit of the program: the calculator's boxes
// and the text fields of the editable lists. Qt's own interface for a line edit finds the word
// or sentence at an offset with a search that never ends at the end of the text, where a screen
// reader asks on every Ctrl+Left, and would freeze the window; this one answers those requests
// from TextUnits, and takes any offset outside the text as its nearest end. Everything else is
// what a line edit offers: its text as value, the caret, the selection and editing.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit);

    // Gives every line edit of the program this interface (once; any later call does nothing).
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text textType) const override;
    void setText(QAccessible::Text textType, const QString &text) override;

    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint &point) const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QLineEdit *edit() const;
    // The text as the line edit shows it to the eye: masked in a password box.
    QString shownText() const;
    int clamped(int offset) const;
    bool masked() const;
    // The units of the text, for a request by unit.
    TextUnits units(QAccessible::TextBoundaryType boundaryType) const;
    // The answer to a request by unit: the span's text, or none at all in a masked box.
    QString spanText(TextUnits::Span span, int *startOffset, int *endOffset) const;
};
