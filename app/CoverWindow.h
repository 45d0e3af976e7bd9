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

private:
    LabelButton *const lblabrirlibro;
};
