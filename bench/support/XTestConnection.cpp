// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XTestConnection.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace {

constexpr quint8 leftButton = 1;

} // namespace

XTestConnection::XTestConnection()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, and that object still has to be
    // released. m_connection then stays null, which turns the other methods into no-ops and makes
    // keycodeOf() return 0.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    // The root window of the first screen, to which the pointer coordinates are relative.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

XTestConnection::~XTestConnection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void XTestConnection::movePointer(QPoint global)
{
    // A detail of 0 makes the motion absolute rather than relative. The protocol carries
    // coordinates as 16-bit signed numbers, hence the casts.
    if (m_connection)
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            qint16(global.x()), qint16(global.y()), 0);
}

void XTestConnection::pressButton()
{
    if (m_connection)
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, leftButton, XCB_CURRENT_TIME, XCB_NONE,
                            0, 0, 0);
}

void XTestConnection::releaseButton()
{
    if (m_connection)
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, leftButton, XCB_CURRENT_TIME,
                            XCB_NONE, 0, 0, 0);
}

void XTestConnection::pressKey(quint8 keycode)
{
    if (m_connection)
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
}

void XTestConnection::releaseKey(quint8 keycode)
{
    if (m_connection)
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0,
                            0, 0);
}

void XTestConnection::flush()
{
    if (m_connection)
        xcb_flush(m_connection);
}

quint8 XTestConnection::keycodeOf(quint32 keysym) const
{
    if (!m_connection)
        return 0;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const quint8 first = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 give 248.
    const quint8 count = setup->max_keycode - first + 1;
    // Unlike the input requests, this one waits for the server's reply.
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKey = mapping->keysyms_per_keycode;
    quint8 found = 0;
    for (int key = 0; key < count && !found; ++key) {
        for (int level = 0; level < perKey; ++level) {
            // The table is flat, with perKey entries for each keycode. With first = 8 and perKey =
            // 7, a match at index 211 is key 30, level 1, so keycode 38. The level is not
            // reported, so a shifted symbol gives just its key.
            if (keysyms[key * perKey + level] == keysym) {
                found = quint8(first + key);
                break;
            }
        }
    }
    // The caller owns the reply, and keysyms points into it, so it is freed only after the search.
    std::free(mapping);
    return found;
}
