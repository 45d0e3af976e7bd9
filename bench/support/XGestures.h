// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "XTestConnection.h"

#include <QPoint>
#include <QtGlobal>

// Keys and drags as a user makes them, through the X server (XTest), as XClick makes clicks:
// each call sends its events and returns without waiting for the program, whose own loop takes
// them as they come. Needs an X display; the connection is this object's own.
class XGestures
{
public:
    bool isConnected() const { return m_x.isConnected(); }

    // A key pressed and released, by its X keysym (0xff52 Up, 0xff54 Down); false when the
    // keyboard has no key for it.
    bool tap(quint32 keysym);
    // The pointer moved to a point of the screen, the left button pressed or released there.
    void moveTo(QPoint global);
    void press();
    void release();

private:
    XTestConnection m_x;
};
