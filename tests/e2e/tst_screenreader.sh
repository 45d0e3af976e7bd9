#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# The booklet with the screen reader Orca, checked by what Orca says (the speech lines of its
# debug log), driven from the keyboard as a blind user does, with two clicks besides: the cover
# says how to open the book; a page key and a click on an index entry say the page's title and
# number; the voice rectangle says what it is, what the voice is doing and, while it reads, how to
# stop it; a page's figure says its name and description when it gets the focus, and a move of it
# is announced, as is the figure a page key puts under the focus; the calculator's options come
# with their question, its boxes with their names as a voice needs them, and moving by word in a
# box leaves the program answering; a result (Return in a box, or a click on "Calcular") and
# missing data are said in words, each once, and a reset is said; Return on an option calculates
# too; a reopened calculator says no old message again.
# Orca, speech-dispatcher (its dummy voice), the accessibility bus and the session bus are the
# test's own, with a private home, so nothing of the machine takes part.
# Usage: tst_screenreader.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/session.sh"

e2e_require Xvfb openbox xdotool xprop xdpyinfo dbus-launch /usr/libexec/at-spi-bus-launcher \
    /usr/bin/python3 speech-dispatcher orca pulseaudio pactl
/usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null \
    || { echo "[e2e] SKIP: python3-pyatspi or python3-speechd is not installed"; exit 77; }
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] \
    || { echo "[e2e] SKIP: speech-dispatcher's dummy module is not installed"; exit 77; }

# How long Orca may take to say something on a loaded machine.
SPEECH_DEADLINE=${HIDRO_SPEECH_DEADLINE:-30}

e2e_start_display

# A home of the test's own: Orca's settings, speech-dispatcher's and the desktop settings stay
# inside it.
export HOME="$E2E_WORK/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
export GSETTINGS_BACKEND=memory
unset XDG_CONFIG_DIRS XDG_DATA_DIRS

eval "$(dbus-launch --sh-syntax)"
E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
# After the session bus, which the sound server then uses rather than starting one of its own.
e2e_start_sound # so that the book's own voice is ready rather than unavailable
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/atspi.log" 2>&1 &
E2E_PIDS+=($!)

mkdir -p "$E2E_WORK/speechd"
cat >"$E2E_WORK/speechd/speechd.conf" <<'CONF'
LogLevel 3
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF
export SPEECHD_ADDRESS="unix_socket:$E2E_WORK/speechd.sock"
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$E2E_WORK/speechd.sock" --config-dir "$E2E_WORK/speechd" \
    --pid-file "$E2E_WORK/speechd.pid" --log-dir "$E2E_WORK" >"$E2E_WORK/speechd.out" 2>&1 &
E2E_PIDS+=($!)

ORCA_LOG="$E2E_WORK/orca.log"
: >"$ORCA_LOG"
# Orca in Spanish, the booklet's language, whether or not the machine has a Spanish locale.
LANG=C.UTF-8 LANGUAGE=es /usr/bin/python3 "$HERE/orca_logged.py" "$ORCA_LOG" "$E2E_WORK/orca" \
    >"$E2E_WORK/orca.out" 2>&1 &
ORCA_PID=$!
E2E_PIDS+=($ORCA_PID)

# Orca takes its time to end once the buses it talks to are gone: it goes first, and is not
# waited for long.
stop_orca() {
    local tries
    kill -TERM "$ORCA_PID" 2>/dev/null || return 0
    for tries in $(seq 40); do
        kill -0 "$ORCA_PID" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -KILL "$ORCA_PID" 2>/dev/null || true
}
trap 'stop_orca; e2e_cleanup' EXIT

SPOKEN_FROM=1 # the first line of Orca's log not yet looked at

show_speech() {
    echo "[e2e] Orca said:" >&2
    grep -a 'SPEECH OUTPUT' "$ORCA_LOG" | sed 's/^/    /' >&2 || true
}

# wait_log <extended regex> <what>: waits until a new line of Orca's log matches; the lines up to
# it are then taken.
wait_log() {
    local pattern="$1" what="$2" deadline=$((SECONDS + SPEECH_DEADLINE)) found
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$ORCA_PID" 2>/dev/null || { show_speech; e2e_fail "Orca ended: $(tail -5 "$E2E_WORK/orca.out")"; }
        found=$(tail -n "+$SPOKEN_FROM" "$ORCA_LOG" | grep -a -n -E -m1 -- "$pattern" | cut -d: -f1 || true)
        if [ -n "$found" ]; then
            SPOKEN_FROM=$((SPOKEN_FROM + found))
            return 0
        fi
        sleep 0.1
    done
    show_speech
    e2e_fail "Orca did not say $what"
}

# wait_spoken <extended regex> <what>: the same for what Orca speaks.
wait_spoken() {
    wait_log "SPEECH OUTPUT: '$1" "$2"
    e2e_log "Orca: $(tail -n "+$((SPOKEN_FROM - 1))" "$ORCA_LOG" | head -1 | sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?\{.*$/\1/")"
}

key() {
    xdotool key --clearmodifiers "$@"
}

# expect_once <extended regex> <what>: after a pause for any repetition, the speech since the line
# before the last one waited for says it exactly once.
expect_once() {
    local count
    sleep 2
    count=$(tail -n "+$((SPOKEN_FROM - 1))" "$ORCA_LOG" | grep -a 'SPEECH OUTPUT' | grep -a -c -E -- "$1" || true)
    [ "$count" -eq 1 ] || { show_speech; e2e_fail "Orca said $2 $count times"; }
}

wait_spoken '' "that it has started"
wait_log 'ORCA: Starting ATSPI registry' "that it is listening"

# Qt turns its accessibility bridge on when an assistive technology asks; say it does.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" >"$E2E_WORK/program.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=($PROGRAM_PID)

e2e_log "the cover says how to go on"
COVER=$(session_wait_window "Tapa") || e2e_fail "no cover window"
wait_spoken 'Tapa' "the cover's name"
wait_spoken 'Abrir Libro abre el libro: pulse Intro, Enter o Espacio\.' "how to open the book"

e2e_log "Return opens the book; Ctrl+PageDown shows a page and says which"
key Return
BOOK=$(session_wait_window "Conceptos Básicos de Hidrostática") || e2e_fail "Return did not open the book"
wait_spoken 'Conceptos Básicos de Hidrostática' "the book's name"
wait_spoken 'Texto de la página' "the page text box, where the focus starts"
key ctrl+Next
wait_spoken '[^ ]* ?Introducción, página 1\.' "page 1's title and number"
key ctrl+Next
wait_spoken '[^ ]* ?Fluidos, página 2\.' "page 2's title and number"
key ctrl+Prior
wait_spoken '[^ ]* ?Introducción, página 1\.' "page 1 again"

e2e_log "a click on an index entry says its page too"
session_click "$BOOK" 180 205 # Densidad
wait_spoken '[^ ]* ?Densidad, página 3\.' "page 3's title and number after a click"

e2e_log "the voice rectangle is a button that says its state and how to stop the reading"
key Tab # Leer
wait_spoken 'Leer' "the Leer check box"
key Tab # voz
wait_spoken 'Voz ' "the voice rectangle as a button"
wait_spoken '(Lista para leer|Preparando la voz)\.' "the voice's state"
tail -n "+$((SPOKEN_FROM - 1))" "$ORCA_LOG" | head -1 | grep -q 'dejar de leer' \
    && e2e_fail "the voice offers to stop a reading while there is none"
key shift+Tab
wait_spoken 'Leer' "the Leer check box again"
key space
wait_spoken '(marcada|checked)' "that Leer is ticked"
key Tab
wait_spoken 'Voz ' "the voice rectangle again"
key ctrl+Next
wait_spoken '[^ ]* ?Peso específico, página 4\.' "page 4's title and number"
SPOKEN_FROM=$((SPOKEN_FROM - 1)) # said with the page when the voice starts at once
wait_spoken '.*Leyendo en voz alta\. Espacio, Intro o Esc: dejar de leer\.' "that the voice reads"
key space
wait_spoken '.*Lista para leer\.' "that the voice stopped when the button was pressed"

e2e_log "a page's figure: its name and description when it gets the focus, and a move announced"
key shift+Tab
wait_spoken 'Leer' "the Leer check box before the figure's page"
for page in 5 6 7 8 9; do
    key ctrl+Next
    sleep 0.3
done
wait_spoken '[^ ]* ?Principio de Arquímides, página 9\.' "page 9's title and number"
key Escape # its reading
key Tab Tab Tab Tab # voz, Vel., Tono, the figure
wait_spoken 'Figura: un cuerpo de un litro en un líquido, con su peso y el empuje imagen' \
    "the figure's name and role"
SPOKEN_FROM=$((SPOKEN_FROM - 1)) # the description may come on the same line
wait_log 'SPEECH OUTPUT: .*La madera de pino flota en el agua con el 50' "the figure's description"
key Up
# In words, a decimal comma and the unit's name (after a no-break space): what the booklet's own
# voice reads.
wait_spoken '[^ ]* ?notificación El hielo flota en el agua con el 91,7.% de su volumen sumergido: el empuje iguala su peso, 9,0.newtons' \
    "the figure's new state after Up, in words"
e2e_log "a page key with the focus on the figure says the figure that takes its place"
key ctrl+Next
wait_spoken '[^ ]* ?notificación Principio de Pascal, página 10\. Figura: ' \
    "page 10's title and the figure now under the focus"
key Escape # its reading

e2e_log "the calculator: the question with the option, a result with its working, a reset"
key F9
CALCULATOR=$(session_wait_window "Cálculo de Prensa Hidrostática") || e2e_fail "F9 did not open the calculator"
wait_spoken 'Cálculo de Prensa Hidrostática' "the calculator's name"
wait_spoken '¿Qué quiero calcular\?' "the options' question"
wait_spoken 'Fuerza a realizar, F1' "the option that has the focus"
# Past the option group and the force box, into the other three.
key Tab
wait_spoken 'Fuerza a realizar, F1 ' "the force box"
key Tab
wait_spoken 'Área del émbolo menor, S1 ' "the smaller area box"
xdotool type --delay 20 "3"
key Tab
wait_spoken 'Peso a elevar, F2 ' "the weight box"
xdotool type --delay 20 "1200"
key Tab
wait_spoken 'Área del émbolo mayor, S2 ' "the larger area box"
xdotool type --delay 20 "48"
wait_spoken '8 ' "the last digit typed"
sleep 0.5
# Moving by word makes Orca ask for the word at the end of the text, which once froze the
# program; then it says something of the number (what depends on how many of the typing's caret
# moves it had seen), and the steps after this one need the program answering.
for move in Left Right; do
    key "ctrl+$move"
    wait_spoken 'control' "the key Ctrl+$move"
    wait_spoken "[^']" "the text at the caret after Ctrl+$move"
done
RESULT='F uno es igual a F dos por S uno entre S dos: 1200 por 3 entre 48, igual a 75\.'
key Return
wait_spoken "[^ ]* ?$RESULT" "the result in words"
expect_once 'igual a 75' "the result"
session_click "$CALCULATOR" 430 146 # Calcular, again
wait_spoken "[^ ]* ?$RESULT" "the result again after a click on Calcular"
expect_once 'igual a 75' "the result after a click"
# The larger area back to 0: the data missing, in words.
key ctrl+a
xdotool type --delay 20 "0"
key Return
wait_spoken '[^ ]* ?Faltan datos: S dos\.' "the missing data in words"
expect_once '[Ff]alta' "that data are missing"
key ctrl+r
wait_spoken '[^ ]* ?Las cuatro casillas vuelven a 0\.' "that the boxes are back to 0"

e2e_log "Return in the box that takes the outcome, and on the option, say it once, in words"
for box in F2 S1 F1; do
    key shift+Tab
    sleep 0.3
done
wait_spoken 'Fuerza a realizar, F1 ' "the force box again"
MISSING='Faltan datos: S uno, F dos y S dos\.'
key Return
wait_spoken "[^ ]* ?$MISSING" "the missing data with the focus in the box that takes them"
expect_once '[Ff]alta' "that data are missing, in the box that takes the message,"
key shift+Tab
wait_spoken 'Fuerza a realizar, F1\.' "the option again"
key Return
wait_spoken "[^ ]* ?$MISSING" "the missing data after Return on the option"

key Escape
session_wait_gone "Cálculo de Prensa Hidrostática" || e2e_fail "Escape did not close the calculator"
e2e_log "reopened, the calculator says nothing it said before"
REOPENED_FROM=$SPOKEN_FROM
key F9
wait_spoken 'Cálculo de Prensa Hidrostática' "the calculator's name again"
sleep 2
if tail -n "+$REOPENED_FROM" "$ORCA_LOG" | grep -a 'SPEECH OUTPUT' | grep -a -q 'notificación'; then
    show_speech
    e2e_fail "the calculator said an old message again when it was reopened"
fi
key Escape
session_wait_gone "Cálculo de Prensa Hidrostática" || e2e_fail "Escape did not close the calculator again"
key ctrl+q
for tries in $(seq 200); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$PROGRAM_PID" 2>/dev/null && e2e_fail "Ctrl+Q did not end the program"
STATUS=0
wait "$PROGRAM_PID" || STATUS=$?
[ "$STATUS" -eq 0 ] || e2e_fail "the program ended with status $STATUS"
e2e_log "PASS"
