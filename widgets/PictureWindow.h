// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Picture.h"

#include <QWidget>
#include <QtGlobal>

// A top-level window with a fixed tool-window frame (title bar and close box only), no taskbar
// entry, a background colour and a picture drawn unscaled at the top left of the client area.
class PictureWindow : public QWidget
{
    Q_OBJECT

public:
    enum class ShowState { Normal, Maximized };

    struct Frame
    {
        QString caption;
        QSize clientSize; // logical pixels
        ShowState state = ShowState::Normal;
        quint32 background = 0;
        QString pictureName;
        QSize pictureSize;
    };

    explicit PictureWindow(const Frame &frame, QWidget *parent = nullptr);

    // Shows the window in its design state: centred on its first showing, maximized or normal.
    void showWindow();

    const Picture &picture() const { return m_picture; }

signals:
    // The user closed the window with its close box.
    void closeBoxClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void centreOnScreen();
    void restoreMaximized();

    Frame m_frame;
    Picture m_picture;
    bool m_placed = false;
};
