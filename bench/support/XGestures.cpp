// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XGestures.h"

// Sends each gesture over the object's own X connection and flushes it at once, so that no event
// stays queued; a keysym without a key sends nothing.
bool XGestures::tap(quint32 keysym)
{
    const quint8 keycode = m_x.keycodeOf(keysym);
    if (!keycode)
        return false;
    m_x.pressKey(keycode);
    m_x.releaseKey(keycode);
    m_x.flush();
    return true;
}

void XGestures::moveTo(QPoint global)
{
    m_x.movePointer(global);
    m_x.flush();
}

void XGestures::press()
{
    m_x.pressButton();
    m_x.flush();
}

void XGestures::release()
{
    m_x.releaseButton();
    m_x.flush();
}
