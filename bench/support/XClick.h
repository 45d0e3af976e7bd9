// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "XTestConnection.h"

#include <QPoint>
#include <QtGlobal>

class QWidget;

// A left click as a user makes it: the X server itself moves the pointer and presses and
// releases the button (XTest), so that the events reach the program through its own connection
// to the server, like a real mouse's, with the window manager and Qt's event handling on the
// way. Needs an X display (QT_QPA_PLATFORM=xcb); the connection is this object's own.
class XClick
{
public:
    bool isConnected() const { return m_x.isConnected(); }

    // Moves the pointer to the centre of the widget (at any device pixel ratio), presses and
    // releases the left button, and
    // returns the time (BenchClock) just before the events were sent; it does not wait for the
    // server. 0 when the widget is not shown or there is no display.
    qint64 click(const QWidget *widget);
    qint64 clickAt(QPoint global);

private:
    XTestConnection m_x;
};
