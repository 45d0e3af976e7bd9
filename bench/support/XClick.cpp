// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XClick.h"

#include "BenchClock.h"

#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

constexpr quint8 leftButton = 1;

} // namespace

XClick::XClick()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

XClick::~XClick()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

qint64 XClick::click(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return 0;
    // The server's pixels: Qt's coordinates scaled by the ratio (one screen, at the origin).
    const QPointF centre = widget->mapToGlobal(QPointF(widget->rect().center()));
    return clickAt((centre * widget->devicePixelRatioF()).toPoint());
}

qint64 XClick::clickAt(QPoint global)
{
    if (!m_connection)
        return 0;
    const qint64 sentNs = BenchClock::nowNs();
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                        qint16(global.x()), qint16(global.y()), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, leftButton, XCB_CURRENT_TIME, XCB_NONE, 0,
                        0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, leftButton, XCB_CURRENT_TIME, XCB_NONE, 0,
                        0, 0);
    // Sent, not waited for: the program's own loop takes the events as soon as it is free.
    xcb_flush(m_connection);
    return sentNs;
}
