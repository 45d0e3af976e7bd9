#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole booklet from the keyboard alone, under a window manager: the cover by Return, the
# pages by Ctrl+PageDown and Ctrl+PageUp, the calculator by F9 and a result by Return, Escape to
# stop reading and to close the calculator, Ctrl+Q to end. Also: a minimized calculator comes
# back by F9, and a minimized book comes back by itself.
# Usage: tst_keyboard.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
source "$(dirname "$0")/session.sh"

e2e_require Xvfb openbox xdotool xprop xdpyinfo xclip pulseaudio pactl parecord sox
e2e_start_display
e2e_start_sound

BOOK_TITLE="Conceptos Básicos de Hidrostática"
CALCULATOR_TITLE="Cálculo de Prensa Hidrostática"

key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3 # a key's click shows the press colour for a moment first
}

# The text of the focused box, copied as a user would.
copy_focused() {
    printf '' | xclip -selection clipboard
    key ctrl+a ctrl+c
    xclip -o -selection clipboard 2>/dev/null
}

# True when the window manager has the window iconified.
is_iconic() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'
}

wait_until() {
    local tries
    for tries in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

QT_QPA_PLATFORM=xcb "$PROGRAM" >"$E2E_WORK/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=($PROGRAM_PID)

e2e_log "Return on the cover opens the book"
COVER=$(session_wait_window "Tapa") || e2e_fail "no cover window"
xdotool windowactivate --sync "$COVER" 2>/dev/null || true
sleep 0.5
key Return
BOOK=$(session_wait_window "$BOOK_TITLE") || e2e_fail "Return did not open the book"
session_wait_gone "Tapa" || e2e_fail "the cover is still shown"
sleep 0.5

e2e_log "Ctrl+PageDown and Ctrl+PageUp step through the pages"
key ctrl+Next
PAGE=$(copy_focused)
grep -q "hidrostática" <<<"$PAGE" || e2e_fail "Ctrl+PageDown did not show page 1: $PAGE"
key ctrl+Next
key ctrl+Next
PAGE=$(copy_focused)
grep -qi "densidad" <<<"$PAGE" || e2e_fail "two more Ctrl+PageDown did not show page 3: $PAGE"
key ctrl+Prior
PAGE=$(copy_focused)
grep -qi "fluidos" <<<"$PAGE" || e2e_fail "Ctrl+PageUp did not show page 2: $PAGE"

e2e_log "F9 opens the calculator, Return calculates"
key F9
CALCULATOR=$(session_wait_window "$CALCULATOR_TITLE") || e2e_fail "F9 did not open the calculator"
sleep 0.5
# The focus starts on "Fuerza a Realizar:"; Tab goes to the boxes, selecting what they hold.
key Tab Tab
xdotool type --delay 20 "2"
key Tab
xdotool type --delay 20 "1000"
key Tab
xdotool type --delay 20 "50"
key Return
key shift+Tab shift+Tab shift+Tab
RESULT=$(copy_focused)
[ "$RESULT" = "40" ] || e2e_fail "Return in a box gave '$RESULT' instead of 40"

e2e_log "Escape closes the calculator"
key Escape
session_wait_gone "$CALCULATOR_TITLE" || e2e_fail "Escape did not close the calculator"

e2e_log "a minimized calculator comes back by F9"
xdotool windowactivate --sync "$BOOK" 2>/dev/null || true
key F9
CALCULATOR=$(session_wait_window "$CALCULATOR_TITLE") || e2e_fail "F9 did not open the calculator again"
sleep 0.3
xdotool windowminimize --sync "$CALCULATOR" 2>/dev/null || xdotool windowminimize "$CALCULATOR"
wait_until is_iconic "$CALCULATOR" || e2e_fail "the window manager did not minimize the calculator"
xdotool windowactivate --sync "$BOOK" 2>/dev/null || true
sleep 0.3
key F9
wait_until bash -c "! xprop -id $CALCULATOR WM_STATE | grep -q Iconic" ||
    e2e_fail "the minimized calculator did not come back"
sleep 0.3
[ "$(xdotool getactivewindow)" = "$CALCULATOR" ] || e2e_fail "the calculator came back inactive"
key Escape
session_wait_gone "$CALCULATOR_TITLE" || e2e_fail "Escape did not close the calculator"

e2e_log "a minimized book comes back by itself"
xdotool windowminimize "$BOOK"
sleep 1
is_iconic "$BOOK" && e2e_fail "the book stays minimized, with no way back"
xprop -id "$BOOK" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || e2e_fail "the book came back not maximized"

e2e_log "Escape silences the voice at once"
xdotool windowactivate --sync "$BOOK" 2>/dev/null || true
sleep 0.3
# The focus is back in the page text, from where Tab reaches "Leer"; Space ticks it.
key Tab
key space
e2e_start_recording "$E2E_WORK/escape.wav"
key ctrl+Next
sleep 1.5
ESCAPED_AT=$(date +%s.%N)
xdotool key --clearmodifiers Escape
sleep 1.5
e2e_stop_recording
# The recording's start is later than parecord's: measure from its end backwards.
LENGTH=$(sox --i -D "$E2E_WORK/escape.wav")
ENDED_AT=$(date +%s.%N)
AFTER=$(awk -v length_="$LENGTH" -v escaped="$ESCAPED_AT" -v ended="$ENDED_AT" \
    'BEGIN { print length_ - (ended - escaped) + 0.1 }')
BEFORE_PEAK=$(sox "$E2E_WORK/escape.wav" -n trim 0 "$(awk -v a="$AFTER" 'BEGIN { print a - 0.6 }')" stat 2>&1 |
    awk '/Maximum amplitude/ { print $3 }')
AFTER_PEAK=$(sox "$E2E_WORK/escape.wav" -n trim "$AFTER" stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
e2e_log "peak before Escape $BEFORE_PEAK, from 100 ms after it $AFTER_PEAK"
awk -v peak="$BEFORE_PEAK" 'BEGIN { exit !(peak > 0.05) }' || e2e_fail "no speech heard before Escape"
awk -v peak="$AFTER_PEAK" 'BEGIN { exit !(peak < 0.01) }' || e2e_fail "still heard 100 ms after Escape"

e2e_log "Ctrl+Q ends the program"
key ctrl+q
wait_until bash -c "! kill -0 $PROGRAM_PID 2>/dev/null" || e2e_fail "the program is still running after Ctrl+Q"
STATUS=0
wait "$PROGRAM_PID" || STATUS=$?
[ "$STATUS" -eq 0 ] || e2e_fail "the program ended with status $STATUS"
e2e_log "PASS"
