// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QtGlobal>

struct xcb_connection_t;

// A connection of the benchmark's own to the X server, through which the server itself is
// asked (XTest) to move the pointer, press the left button or a key, as a real mouse or
// keyboard would. The events are queued until flush(); nothing waits for the program.
class XTestConnection
{
public:
    XTestConnection();
    ~XTestConnection();

    XTestConnection(const XTestConnection &) = delete;
    XTestConnection &operator=(const XTestConnection &) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    void movePointer(QPoint global);
    void pressButton();
    void releaseButton();
    void pressKey(quint8 keycode);
    void releaseKey(quint8 keycode);
    void flush();

    // The keycode of an X keysym on the server's keyboard; 0 when no key has it.
    quint8 keycodeOf(quint32 keysym) const;

private:
    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
};
