#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a Wayland-only session: a headless Weston with no X display. Weston's
# headless back end has no input devices, so the booklet is driven through AT-SPI: the cover,
# "Abrir Libro", a page, the calculator, "Salir". It must end with status 0 and print nothing.
# Usage: tst_wayland.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
source "$(dirname "$0")/session.sh"

e2e_require weston dbus-launch /usr/libexec/at-spi-bus-launcher /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "[e2e] SKIP: python3-pyatspi is not installed"; exit 77; }
[ -n "$(ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so 2>/dev/null)" ] \
    || { echo "[e2e] SKIP: qt6-wayland is not installed"; exit 77; }

unset DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=hidro-e2e
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
    --width=1280 --height=800 --idle-time=0 >"$E2E_WORK/weston.log" 2>&1 &
E2E_PIDS+=($!)
for tries in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$E2E_WORK/weston.log"; e2e_fail "Weston did not start"; }

eval "$(dbus-launch --sh-syntax)"
E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/atspi.log" 2>&1 &
E2E_PIDS+=($!)
sleep 1

# No sound server: the book greys out "Leer" and says why, and prints nothing about it.
PULSE_SERVER="unix:$E2E_WORK/no-sound" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$PROGRAM" >"$E2E_WORK/program.out" 2>"$E2E_WORK/program.err" &
PROGRAM_PID=$!
E2E_PIDS+=($PROGRAM_PID)

/usr/bin/python3 "$(dirname "$0")/atspi_walk.py" || { cat "$E2E_WORK/program.err"; e2e_fail "the walk through the booklet"; }
for tries in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$PROGRAM_PID" 2>/dev/null && e2e_fail "Salir did not end the program"
STATUS=0
wait "$PROGRAM_PID" || STATUS=$?
[ "$STATUS" -eq 0 ] || { cat "$E2E_WORK/program.err"; e2e_fail "the program ended with status $STATUS"; }
[ ! -s "$E2E_WORK/program.err" ] || { cat "$E2E_WORK/program.err"; e2e_fail "the program printed on standard error"; }
[ ! -s "$E2E_WORK/program.out" ] || { cat "$E2E_WORK/program.out"; e2e_fail "the program printed on standard output"; }
e2e_log "PASS"
