# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the booklet's accessibility tree over AT-SPI, as a screen reader does.

Checks that the book window shows its twelve index entries (and "Salir") as push buttons named
after their captions, whose descriptions name their keys, then presses "Salir" through its
accessible action.
"""
import re
import sys
import time

import pyatspi

BOOK_TITLE = "Conceptos Básicos de Hidrostática"


def find_application(name, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    sys.exit(f"no accessible application named {name!r}")


def push_buttons(node):
    found = []
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            found.append(child)
        found.extend(push_buttons(child))
    return found


def main():
    application = find_application("hidrostatica")
    books = [window for window in application if window is not None and window.name == BOOK_TITLE]
    if not books:
        sys.exit("the book window is not in the accessibility tree")
    buttons = push_buttons(books[0])
    names = [button.name for button in buttons]
    entries = [name for name in names if re.search(r"\.{20,} \d+$", name)]
    numbers = [int(name.rsplit(" ", 1)[1]) for name in entries]
    if numbers != list(range(1, 13)):
        sys.exit(f"index entries as push buttons: {entries}")
    print(f"{len(entries)} index entries are push buttons")
    for button in buttons:
        if button.name in entries and "Ctrl+Av Pág" not in button.description:
            sys.exit(f"{button.name!r} is described as {button.description!r}")
    salir = [button for button in buttons if button.name == "Salir"]
    if not salir:
        sys.exit(f"no push button named Salir among {names}")
    if "Ctrl+Q" not in salir[0].description:
        sys.exit(f"Salir is described as {salir[0].description!r}")
    print(f"Salir is described as {salir[0].description!r}")
    actions = salir[0].queryAction()
    press = [i for i in range(actions.nActions) if actions.getName(i).lower() == "press"]
    if not press:
        sys.exit("Salir has no press action")
    actions.doAction(press[0])
    print("pressed Salir through its accessible action")


if __name__ == "__main__":
    main()
