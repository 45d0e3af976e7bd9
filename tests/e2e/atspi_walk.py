# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the booklet as a screen reader user would, through AT-SPI alone (the session may have no
pointer or keyboard): "Abrir Libro" on the cover, an index entry, "Cálculo de prensa
Hidráulica", a result in the calculator, then "Salir".
"""
import sys

import pyatspi

from booklet_atspi import (BOOK_TITLE, CALCULATOR_TITLE, COVER_TITLE, press, showing_window,
                           wait_for)


def descendant(node, accept):
    for child in node:
        if child is None:
            continue
        if accept(child):
            return child
        found = descendant(child, accept)
        if found is not None:
            return found
    return None


def named(node, role, name):
    return descendant(node, lambda child: child.getRole() == role and child.name == name)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    cover = showing_window(COVER_TITLE)
    press(wait_for("Abrir Libro", lambda: named(cover, pyatspi.ROLE_PUSH_BUTTON, "Abrir Libro")))
    book = showing_window(BOOK_TITLE)

    entry = wait_for("index entry of page 3", lambda: descendant(
        book, lambda child: child.getRole() == pyatspi.ROLE_PUSH_BUTTON
        and child.name.startswith("Densidad") and child.name.endswith(" 3")))
    press(entry)
    page = wait_for("page 3's text", lambda: descendant(
        book, lambda child: child.name == "Texto de la página"
        and "densidad" in text_of(child).lower() or None))
    # The page as written: the box shows its formulas with no-break spaces and word joiners.
    if "kg/m³" not in text_of(page) or "\u00a0" in text_of(page) or "\u2060" in text_of(page):
        sys.exit(f"page 3 is read as {text_of(page)!r}")
    print("page 3 is shown, and read as written")

    press(named(book, pyatspi.ROLE_PUSH_BUTTON, "Cálculo de prensa Hidráulica"))
    calculator = showing_window(CALCULATOR_TITLE)
    option = wait_for("option F1", lambda: named(calculator, pyatspi.ROLE_RADIO_BUTTON,
                                                 "Fuerza a realizar, F1"))
    press(option)
    for name, value in (("Área del émbolo menor, S1", "3"), ("Peso a elevar, F2", "1200"),
                        ("Área del émbolo mayor, S2", "48")):
        box = wait_for(f"box {name}", lambda: named(calculator, pyatspi.ROLE_TEXT, name))
        box.queryEditableText().setTextContents(value)
    press(named(calculator, pyatspi.ROLE_PUSH_BUTTON, "Calcular"))
    result = named(calculator, pyatspi.ROLE_TEXT, "Fuerza a realizar, F1")
    wait_for("the result 75", lambda: text_of(result) == "75")
    print("the calculator found F1 = 75")

    press(named(book, pyatspi.ROLE_PUSH_BUTTON, "Salir"))


if __name__ == "__main__":
    main()
