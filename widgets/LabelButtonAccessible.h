// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class LabelButton;

// Shows a label button to assistive technology as the push button it acts as: its caption is
// its name and its press action runs its click.
class LabelButtonAccessible : public QAccessibleWidget
{
public:
    explicit LabelButtonAccessible(LabelButton *button);

    QString text(QAccessible::Text textType) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    LabelButton *button() const;
};
