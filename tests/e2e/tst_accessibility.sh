#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# The booklet as a screen reader sees it over AT-SPI: the cover's description, the book's index
# entries and voice rectangle as named push buttons, the calculator's options labelled by their
# question (atspi_tree.py), and pressing "Salir" through its accessible action ends the program.
# Usage: tst_accessibility.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
source "$(dirname "$0")/session.sh"

e2e_require Xvfb openbox xdotool xdpyinfo dbus-launch /usr/libexec/at-spi-bus-launcher /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "[e2e] SKIP: python3-pyatspi is not installed"; exit 77; }
e2e_start_display

eval "$(dbus-launch --sh-syntax)"
E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/atspi.log" 2>&1 &
E2E_PIDS+=($!)
sleep 1

# Qt turns its accessibility bridge on when an assistive technology asks; say it does.
e2e_start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" cover || e2e_fail "accessibility tree of the cover"
session_click "$COVER" 72 32
session_wait_window "Conceptos Básicos de Hidrostática" >/dev/null || e2e_fail "no book window"
sleep 1

/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" book || e2e_fail "accessibility tree of the book"
for tries in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$PROGRAM_PID" 2>/dev/null && e2e_fail "Salir pressed through AT-SPI did not end the program"
STATUS=0
wait "$PROGRAM_PID" || STATUS=$?
[ "$STATUS" -eq 0 ] || e2e_fail "the program ended with status $STATUS"
e2e_log "PASS"
