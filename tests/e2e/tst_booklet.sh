#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real program under Xvfb with a window manager, as a user would: the cover, the
# book and its pages, the calculator, reading aloud into a PulseAudio null sink, and "Salir".
# Usage: tst_booklet.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
source "$(dirname "$0")/session.sh"

e2e_require Xvfb openbox xdotool xprop xdpyinfo xwininfo import xclip pulseaudio pactl parecord sox
e2e_start_display
e2e_start_sound

BOOK_TITLE="Conceptos Básicos de Hidrostática"
CALCULATOR_TITLE="Cálculo de Prensa Hidrostática"


e2e_log "the cover opens maximized"
e2e_start_program
sleep 0.5
xprop -id "$COVER" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || e2e_fail "cover not maximized"
[ "$(e2e_pixel "$COVER" 19 45)" = "e0e0e0" ] || e2e_fail "Abrir Libro is not light grey"

e2e_log "Abrir Libro opens the book and hides the cover"
session_click "$COVER" 72 32
BOOK=$(session_wait_window "$BOOK_TITLE") || e2e_fail "no book window"
session_wait_gone "Tapa" || e2e_fail "the cover is still shown"
sleep 0.5
xprop -id "$BOOK" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || e2e_fail "book not maximized"

e2e_log "an index entry shows its page"
session_click "$BOOK" 224 "$(e2e_index_entry_y 3)"
[ "$(e2e_pixel "$BOOK" 106 "$(e2e_index_entry_y 3)")" = "ffffff" ] || e2e_fail "Densidad is not white after its click"
PAGE=$(e2e_copy_text "$BOOK" 548 316)
grep -qi "densidad" <<<"$PAGE" || e2e_fail "the page text is not the density page: $PAGE"
session_click "$BOOK" 224 "$(e2e_index_entry_y 12)"
PAGE=$(e2e_copy_text "$BOOK" 548 316)
grep -qi "universidad" <<<"$PAGE" || e2e_fail "the page text is not the credits page: $PAGE"

e2e_log "the calculator computes the force"
session_click "$BOOK" 180 470
CALCULATOR=$(session_wait_window "$CALCULATOR_TITLE") || e2e_fail "no calculator window"
sleep 0.5
e2e_type_into "$CALCULATOR" 320 175 "2"
e2e_type_into "$CALCULATOR" 320 201 "1000"
e2e_type_into "$CALCULATOR" 320 230 "50"
session_click "$CALCULATOR" 432 146
RESULT=$(e2e_copy_text "$CALCULATOR" 320 145)
[ "$RESULT" = "40" ] || e2e_fail "Calcular gave '$RESULT' instead of 40"
[ "$(e2e_pixel "$CALCULATOR" 270 145)" = "ffff00" ] || e2e_fail "the result box is not yellow"
session_click "$CALCULATOR" 432 202
session_wait_gone "$CALCULATOR_TITLE" || e2e_fail "Cerrar did not hide the calculator"

e2e_log "a page is not spoken while Leer is unchecked"
e2e_record_page "$E2E_WORK/silent.wav" "$BOOK" 1 2
e2e_expect_silence "$E2E_WORK/silent.wav" "sound while Leer is unchecked"

e2e_log "with Leer checked the page is spoken"
session_click "$BOOK" 592 472
e2e_record_page "$E2E_WORK/spoken.wav" "$BOOK" 2 3
e2e_expect_heard "$E2E_WORK/spoken.wav" "no speech heard"

e2e_log "Salir during speech ends the program at once"
session_click "$BOOK" 224 "$(e2e_index_entry_y 1)"
sleep 1
START=$(date +%s%N)
xdotool mousemove --window "$BOOK" 316 474 click 1
STATUS=0
for tries in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.02
done
kill -0 "$PROGRAM_PID" 2>/dev/null && e2e_fail "the program is still running after Salir"
wait "$PROGRAM_PID" || STATUS=$?
ELAPSED_MS=$((($(date +%s%N) - START) / 1000000))
[ "$STATUS" -eq 0 ] || e2e_fail "the program ended with status $STATUS"
e2e_log "ended with status 0 in about $ELAPSED_MS ms"
e2e_log "PASS"
