// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureWindow.h"

class LabelButton;

// frmtapa: the cover, with the book lying closed and the button that opens it.
class CoverWindow : public PictureWindow
{
    Q_OBJECT

public:
    explicit CoverWindow(QWidget *parent = nullptr);

signals:
    void openBookClicked();
    // The cover's first paint has been shown: the program is idle from here on until a click.
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LabelButton *const lblabrirlibro;
    bool m_painted = false;
};
