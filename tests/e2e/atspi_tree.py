# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the booklet's accessibility tree over AT-SPI, as a screen reader does.

Usage: atspi_tree.py cover | book

cover: the cover says how to go on and shows "Abrir Libro" as a push button.
book: the twelve index entries and "Salir" are push buttons, the entries named by title and page
number (no dot leaders) and described by their keys; the voice rectangle is a push button "Voz"
that says its state and how to stop the reading; the calculator, opened through its button's
action, labels its options with their question, and a result pressed through "Calcular" shows a
notification. Last, "Salir" is pressed through its accessible action.
"""
import re
import sys

import pyatspi

from booklet_atspi import (BOOK_TITLE, CALCULATOR_TITLE, COVER_TITLE, descendants, press,
                           showing_window, wait_for)

ENTRY_NAME = re.compile(r"^(?P<title>[^.]+), página (?P<number>\d+)$")
TITLES = ["Introducción", "Fluidos", "Densidad", "Peso específico", "Tensión Superficial",
          "Presión Hidrostática", "Vasos Comunicantes", "Viscosidad", "Principio de Arquímides",
          "Principio de Pascal", "Prensa Hidráulica", "Autor"]


def named(nodes, name):
    matches = [node for node in nodes if node.name == name]
    if not matches:
        sys.exit(f"nothing named {name!r} among {[node.name for node in nodes]}")
    return matches[0]


def check_cover():
    cover = showing_window(COVER_TITLE)
    if "Abrir Libro abre el libro" not in cover.description or "Intro" not in cover.description:
        sys.exit(f"the cover is described as {cover.description!r}")
    print(f"the cover is described as {cover.description!r}")
    named(descendants(cover, pyatspi.ROLE_PUSH_BUTTON), "Abrir Libro")


def check_index(buttons):
    entries = [button for button in buttons if ENTRY_NAME.match(button.name)]
    found = [(ENTRY_NAME.match(e.name)["title"], int(ENTRY_NAME.match(e.name)["number"]))
             for e in entries]
    if found != list(zip(TITLES, range(1, 13))):
        sys.exit(f"index entries as push buttons: {[e.name for e in entries]}")
    print(f"{len(entries)} index entries are push buttons, the first named {entries[0].name!r}")
    for entry in entries:
        if "Ctrl+Av Pág" not in entry.description:
            sys.exit(f"{entry.name!r} is described as {entry.description!r}")
    leaders = [button.name for button in buttons if ".." in button.name]
    if leaders:
        sys.exit(f"push buttons named with dot leaders: {leaders}")


def check_voice(buttons):
    voice = named(buttons, "Voz")
    if not re.fullmatch(r"(Preparando la voz|Lista para leer|Leyendo en voz alta)\. "
                        r"Espacio, Intro o Esc: dejar de leer|"
                        r"Lectura en voz alta no disponible", voice.description):
        sys.exit(f"the voice rectangle is described as {voice.description!r}")
    actions = voice.queryAction()
    if "press" not in [actions.getName(i).lower() for i in range(actions.nActions)]:
        sys.exit("the voice rectangle has no press action")
    print(f"the voice rectangle is a push button described as {voice.description!r}")


def check_calculator(book_buttons):
    press(named(book_buttons, "Cálculo de prensa Hidráulica"))
    calculator = showing_window(CALCULATOR_TITLE)
    options = descendants(calculator, pyatspi.ROLE_RADIO_BUTTON)
    if [option.name for option in options] != ["Fuerza a Realizar:", "Area del embolo menor:",
                                                "Peso a elevar:", "Area del embolo mayor:"]:
        sys.exit(f"option buttons: {[option.name for option in options]}")
    for option in options:
        labels = [relation.getTarget(i).name for relation in option.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        if "¿Qué quiero calcular?" not in labels:
            sys.exit(f"{option.name!r} is labelled by {labels}")
    print("the four options are labelled by '¿Qué quiero calcular?'")
    boxes = [box.name for box in descendants(calculator, pyatspi.ROLE_TEXT)]
    for name in ["Fuerza a Realizar", "Area del embolo menor", "Peso a elevar",
                 "Area del embolo mayor"]:
        if name not in boxes:
            sys.exit(f"no box named {name!r} among {boxes}")
    press(named(descendants(calculator, pyatspi.ROLE_PUSH_BUTTON), "Calcular"))

    def shown_notification():
        for note in descendants(calculator, pyatspi.ROLE_NOTIFICATION):
            if note.getState().contains(pyatspi.STATE_SHOWING) and note.name.startswith(
                    "Fuerza a Realizar: Falta/n dato/s."):
                return note
        return None
    note = wait_for("notification of the result", shown_notification)
    print(f"Calcular shows the notification {note.name!r}")


def check_book():
    book = showing_window(BOOK_TITLE)
    buttons = descendants(book, pyatspi.ROLE_PUSH_BUTTON)
    check_index(buttons)
    check_voice(buttons)
    text = [node.name for node in descendants(book, pyatspi.ROLE_TEXT)]
    if "Texto de la página" not in text:
        sys.exit(f"no text named 'Texto de la página' among {text}")
    check_calculator(buttons)
    salir = named(buttons, "Salir")
    if "Ctrl+Q" not in salir.description:
        sys.exit(f"Salir is described as {salir.description!r}")
    press(salir)
    print("pressed Salir through its accessible action")


def main():
    {"cover": check_cover, "book": check_book}[sys.argv[1]]()


if __name__ == "__main__":
    main()
