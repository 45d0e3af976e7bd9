# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the booklet's accessibility tree over AT-SPI, as a screen reader does.

Usage: atspi_tree.py cover | book

cover: the cover is a frame that says how to go on and shows "Abrir Libro" as a push button.
book: the book is a frame; the twelve index entries and "Salir" are push buttons, the entries
named by title and page number (no dot leaders) and described by their keys; the voice rectangle
is a push button "Voz" that says its state (and how to stop the reading while it reads); the
speed and tone lists say what they set; the calculator, a frame opened through its button's
action, labels its options with their question, names options and boxes as a voice needs them
("Área del émbolo menor, S1"), and "Calcular" pressed with every box at 0 shows a notification
that says in words which data are missing. Last, "Salir" is pressed through its accessible
action.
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


QUANTITY_NAMES = ["Fuerza a realizar, F1", "Área del émbolo menor, S1", "Peso a elevar, F2",
                  "Área del émbolo mayor, S2"]


def check_frame(window):
    # A plain top-level widget would be a filler, which a screen reader does not present.
    if window.getRole() != pyatspi.ROLE_FRAME:
        sys.exit(f"the window {window.name!r} is a {window.getRoleName()!r}, not a frame")


def check_cover():
    cover = showing_window(COVER_TITLE)
    check_frame(cover)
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
    if not re.fullmatch(r"Preparando la voz|Lista para leer|"
                        r"Leyendo en voz alta\. Espacio, Intro o Esc: dejar de leer|"
                        r"Lectura en voz alta no disponible(: [^.]+\.)?", voice.description):
        sys.exit(f"the voice rectangle is described as {voice.description!r}")
    actions = voice.queryAction()
    if "press" not in [actions.getName(i).lower() for i in range(actions.nActions)]:
        sys.exit("the voice rectangle has no press action")
    print(f"the voice rectangle is a push button described as {voice.description!r}")


def check_lists(book):
    described = {node.description for node in descendants(book, pyatspi.ROLE_COMBO_BOX)}
    for description in ["velocidad de lectura, en palabras por minuto", "tono de la voz"]:
        if description not in described:
            sys.exit(f"no list described as {description!r} among {described}")
    print("the speed and tone lists say what they set")


def check_calculator(book_buttons):
    press(named(book_buttons, "Cálculo de prensa Hidráulica"))
    calculator = showing_window(CALCULATOR_TITLE)
    check_frame(calculator)
    options = descendants(calculator, pyatspi.ROLE_RADIO_BUTTON)
    if [option.name for option in options] != QUANTITY_NAMES:
        sys.exit(f"option buttons: {[option.name for option in options]}")
    for option in options:
        labels = [relation.getTarget(i).name for relation in option.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        if "¿Qué quiero calcular?" not in labels:
            sys.exit(f"{option.name!r} is labelled by {labels}")
    print("the four options are labelled by '¿Qué quiero calcular?'")
    boxes = [box.name for box in descendants(calculator, pyatspi.ROLE_TEXT)]
    for name in QUANTITY_NAMES:
        if name not in boxes:
            sys.exit(f"no box named {name!r} among {boxes}")
    press(named(descendants(calculator, pyatspi.ROLE_PUSH_BUTTON), "Calcular"))

    def shown_notification():
        for note in descendants(calculator, pyatspi.ROLE_NOTIFICATION):
            if note.getState().contains(pyatspi.STATE_SHOWING) and note.name.startswith(
                    "Faltan datos: S uno, F dos y S dos."):
                return note
        return None
    note = wait_for("notification of the result", shown_notification)
    print(f"Calcular shows the notification {note.name!r}")


def check_book():
    book = showing_window(BOOK_TITLE)
    check_frame(book)
    buttons = descendants(book, pyatspi.ROLE_PUSH_BUTTON)
    check_index(buttons)
    check_voice(buttons)
    check_lists(book)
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
