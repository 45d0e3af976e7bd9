// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A calculator box. A text too long for it is shown whole while it is being edited (scrolled, as
// any line edit does); otherwise a line edit shows only the part around its cursor, which can cut
// off a number's sign or exponent ("1.7418947301805E+1" for ...E+100). So while the box is not
// being edited, such a text is shown elided in the middle ("1.74189…05E+100"), its first and last
// characters kept; the text itself stays as it is. The box is being edited from a key pressed or
// a click in it until it loses the focus, the program sets its text or finishes its editing. A
// screen reader is not told that the box's selection goes as the box loses the focus: it would
// say so ("Texto no seleccionado") before naming the control the focus goes to.
class NumberBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberBox(const QString &text, QWidget *parent = nullptr);

    bool isBeingEdited() const { return m_editing; }
    // The box is no longer being edited, as when it loses the focus (a calculation was made).
    void finishEditing();
    // What the box shows of its text: all of it while it is being edited or when it fits.
    QString shownText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startEditing();
    QRect textRect() const;

    bool m_editing = false;
    bool m_userChange = false; // a change of the text now comes from the user
};
