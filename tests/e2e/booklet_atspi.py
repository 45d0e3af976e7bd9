# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the AT-SPI scripts of the end-to-end tests share: the booklet's window titles, waiting for
something to appear in the accessibility tree, the booklet's accessible application and its
shown windows, and pressing a control through its accessible action.
"""
import sys
import time

import pyatspi

APPLICATION_NAME = "hidrostatica"
COVER_TITLE = "Tapa"
BOOK_TITLE = "Conceptos Básicos de Hidrostática"
CALCULATOR_TITLE = "Cálculo de Prensa Hidrostática"
TIMEOUT = 15.0


def wait_for(what, find, timeout=TIMEOUT):
    """Calls find() until it gives something other than None or False; ends the script, naming
    what was awaited, if nothing came within the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes under us while windows come and go
            found = None
        if found is not None and found is not False:
            return found
        time.sleep(0.1)
    sys.exit(f"no {what} within {timeout:.0f} s")


def find_application():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == APPLICATION_NAME:
            return candidate
    return None


def application():
    return wait_for(f"accessible application named {APPLICATION_NAME!r}", find_application)


def find_showing_window(title):
    found = find_application()
    if found is None:
        return None
    for window in found:
        if window is not None and window.name == title and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def showing_window(title):
    return wait_for(f"window {title!r} in the accessibility tree",
                    lambda: find_showing_window(title))


def descendants(node, role):
    found = []
    for child in node:
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        found.extend(descendants(child, role))
    return found


def press(node):
    """Carries out the control's press (or click, or toggle) action, as a screen reader does."""
    name = node.name
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() in ("press", "click", "toggle"):
            actions.doAction(i)
            print(f"pressed {name!r}")
            return
    sys.exit(f"{name!r} has no press action")
