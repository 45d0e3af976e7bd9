// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <QtGlobal>

// An ellipse filling its rectangle, drawn in the inverting pen mode: every pixel it draws becomes
// the inverse of the colour it is drawn with, whatever lay beneath, so its black fill shows white
// and its outline, in the window text colour, shows that colour's inverse. It takes no mouse or
// keyboard input.
class EllipseShape : public QWidget
{
    Q_OBJECT

public:
    explicit EllipseShape(QWidget *parent = nullptr);

    static constexpr quint32 outlineColour = 0x80000008; // window text
    static constexpr quint32 fillColour = 0x00000000; // black

protected:
    void paintEvent(QPaintEvent *event) override;
};
