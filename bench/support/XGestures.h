// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QtGlobal>

struct xcb_connection_t;

// Keys and drags as a user makes them, through the X server (XTest), as XClick makes clicks:
// each call sends its events and returns without waiting for the program, whose own loop takes
// them as they come. Needs an X display; the connection is this object's own.
class XGestures
{
public:
    XGestures();
    ~XGestures();
    XGestures(const XGestures &) = delete;
    XGestures &operator=(const XGestures &) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    // A key pressed and released, by its X keysym (0xff52 Up, 0xff54 Down); false when the
    // keyboard has no key for it.
    bool tap(quint32 keysym);
    // The pointer moved to a point of the screen, the left button pressed or released there.
    void moveTo(QPoint global);
    void press();
    void release();

private:
    quint8 keycodeOf(quint32 keysym) const;

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
};
