#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The real program with a sound server that stops answering: stopped (SIGSTOP) while a page is
# read, stopped before the program starts, and a socket that accepts and never answers. The
# window keeps answering, "Leer" is greyed while no server answers and comes back by itself, and
# "Salir" ends the program at once.
# Usage: tst_hungserver.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
source "$(dirname "$0")/session.sh"

e2e_require Xvfb openbox xdotool xclip import pulseaudio pactl parecord sox python3 timeout
e2e_start_display
e2e_start_sound

PULSE_PID=$(cat "$PULSE_RUNTIME_PATH/pid")
# A stopped server takes no signal to end: let it go on before the session is torn down.
trap 'kill -CONT "$PULSE_PID" 2>/dev/null || true; e2e_cleanup' EXIT

LEER_X=592
LEER_Y=472
SALIR_X=316
SALIR_Y=474
# Far more than the program takes (a few tens of ms), far less than a wait for the server.
EXIT_LIMIT_MS=2000


# The page text shown, copied as a user would; a window that does not answer gives nothing.
page_text() {
    session_click "$BOOK" 548 316
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    timeout 2 xclip -o -selection clipboard 2>/dev/null || true
}

start_program() {
    e2e_start_program
    e2e_open_book
}

# Clicks "Salir" and fails unless the process has ended within the limit; prints the time.
salir_ends_program() {
    local start ended=""
    start=$(e2e_now_ms)
    xdotool mousemove --window "$BOOK" "$SALIR_X" "$SALIR_Y" click 1
    while [ $(($(e2e_now_ms) - start)) -lt "$EXIT_LIMIT_MS" ]; do
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            ended=$(($(e2e_now_ms) - start))
            break
        fi
        sleep 0.01
    done
    [ -n "$ended" ] || e2e_fail "the program still runs $EXIT_LIMIT_MS ms after Salir"
    wait "$PROGRAM_PID" || e2e_fail "the program ended with status $?"
    e2e_log "ended about $ended ms after Salir"
}

e2e_log "the server stops while a page is read: the window answers, Leer is greyed"
start_program
session_click "$BOOK" "$LEER_X" "$LEER_Y"
e2e_wait_for_leer "$BOOK" enabled 100 0.1 || e2e_fail "Leer is not checked and enabled with the server running"
session_click "$BOOK" 224 "$(e2e_index_entry_y 2)"
sleep 1.5
kill -STOP "$PULSE_PID"
session_click "$BOOK" 224 "$(e2e_index_entry_y 3)"
grep -qi "densidad" <<<"$(page_text)" || e2e_fail "the density page is not shown with the server stopped"
e2e_wait_for_leer "$BOOK" disabled 50 0.1 || e2e_fail "Leer is still enabled with the server stopped"
session_click "$BOOK" 224 "$(e2e_index_entry_y 12)"
grep -qi "universidad" <<<"$(page_text)" || e2e_fail "the credits page is not shown with the server stopped"

e2e_log "the server goes on: Leer comes back by itself and the next page is heard"
kill -CONT "$PULSE_PID"
e2e_wait_for_leer "$BOOK" enabled 100 0.1 || e2e_fail "Leer is not enabled again after the server went on"
e2e_record_page "$E2E_WORK/back.wav" "$BOOK" 2 3
e2e_expect_heard "$E2E_WORK/back.wav" "no speech heard after the server went on"
salir_ends_program

e2e_log "the server is stopped before the program starts: Salir ends it at once"
kill -STOP "$PULSE_PID"
start_program
session_click "$BOOK" "$LEER_X" "$LEER_Y"
session_click "$BOOK" 224 "$(e2e_index_entry_y 2)"
e2e_wait_for_leer "$BOOK" disabled 50 0.1 || e2e_fail "Leer is enabled with the server stopped"
salir_ends_program
kill -CONT "$PULSE_PID"

e2e_log "a socket that accepts and never answers: Leer is greyed, Salir ends the program at once"
python3 - "$E2E_WORK/silent" <<'PYTHON' &
import socket, sys, time
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(64)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
PYTHON
E2E_PIDS+=($!)
for _ in $(seq 50); do [ -S "$E2E_WORK/silent" ] && break; sleep 0.05; done
export PULSE_SERVER="unix:$E2E_WORK/silent"
start_program
session_click "$BOOK" "$LEER_X" "$LEER_Y"
session_click "$BOOK" 224 "$(e2e_index_entry_y 2)"
e2e_wait_for_leer "$BOOK" disabled 50 0.1 || e2e_fail "Leer is enabled with a server that never answers"
session_click "$BOOK" 224 "$(e2e_index_entry_y 3)"
grep -qi "densidad" <<<"$(page_text)" || e2e_fail "the density page is not shown"
salir_ends_program
e2e_log "PASS"
