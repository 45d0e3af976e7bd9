// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class FigureView;

// Shows the figure to assistive technology as the picture it is, named "Figura: …" and
// described in words; pressing it asks for the description to be read aloud, as Space does.
class FigureViewAccessible : public QAccessibleWidget
{
public:
    explicit FigureViewAccessible(FigureView *view);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    FigureView *view() const;
};
