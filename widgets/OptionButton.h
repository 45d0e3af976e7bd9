// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRadioButton>

class QLabel;

// An option button of a group that a label above it asks about ("¿Qué quiero calcular?"). The
// label stands apart from the buttons, so assistive technology is told that it labels each of
// them, and a screen reader says the question with the option.
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    OptionButton(const QString &caption, QLabel *groupLabel, QWidget *parent = nullptr);

    QLabel *groupLabel() const { return m_groupLabel; }

private:
    QPointer<QLabel> m_groupLabel;
};
