// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// An editable list that tells a pick from the list from its box merely losing the focus.
// QComboBox reports both as activated(): an editable box that loses the focus with an item's text
// in it, even the text it started with, chooses that item. picked() leaves that case out: it is
// a click on an item of the list, an arrow key or the wheel over the closed box, or Return on an
// item's text.
class PickList : public QComboBox
{
    Q_OBJECT

public:
    explicit PickList(QWidget *parent = nullptr);

signals:
    void picked(int index);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_losingFocus = false;
};
