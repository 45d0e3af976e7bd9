// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TextUnits.h"

#include <QAccessibleWidget>

class PageTextBox;

// Gives assistive technology the page as written: the box shows its formulas with no-break
// spaces and word joiners, which a screen reader would read or stumble on, so every offset of
// this text interface is one of the written text, mapped to and from the box's document. An
// offset past the end (a screen reader may still hold one of a longer page) is taken as the end.
// Lines are the lines shown; characters, words and sentences come from TextUnits.
class PageTextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PageTextBoxAccessible(PageTextBox *box);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text textType) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    PageTextBox *box() const;
    int clamped(int offset) const;
    // The shown line that holds the written offset, as written offsets [start, end).
    void lineAt(int offset, int *start, int *end) const;
    QString spanText(TextUnits::Span span, int *startOffset, int *endOffset) const;
};
