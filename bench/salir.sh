#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# "Salir" while a page is being read aloud: the real program under Xvfb and openbox, speaking into
# a null sink, from the click on "Salir" to the end of the process. The floor is a plain window
# whose label quits on a click, ended the same way.
# Usage: salir.sh <build dir> [server]
#   server: "running" (the default); "stopped" (the sound server is stopped with SIGSTOP while
#   the page is read, just before the click); "stopped-before" (stopped before the program
#   starts, so that nothing is ever heard).
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
SERVER="${2:-running}"
HERE="$(cd "$(dirname "$0")" && pwd)"
PROGRAM="$BUILD/app/hidrostatica"
FLOOR="$BUILD/bench/bench_startup_floor"
RUNS="${BENCH_SALIR_RUNS:-10}"
BOOK_TITLE="Conceptos Básicos de Hidrostática"

source "$HERE/session.sh"
bench_require python3 Xvfb openbox xdpyinfo xprop xdotool pulseaudio pactl
[ -x "$PROGRAM" ] && [ -x "$FLOOR" ] || bench_fail "build hidrostatica and bench_startup_floor first"
bench_start_display
bench_start_sound
PULSE_PID=$(cat "$PULSE_RUNTIME_PATH/pid")
# A stopped server takes no signal to end: let it go on before the session is torn down.
trap 'kill -CONT "$PULSE_PID" 2>/dev/null || true; bench_cleanup' EXIT
case "$SERVER" in
    running) CONDITION="during speech" ;;
    stopped) CONDITION="server stopped while reading" ;;
    stopped-before) CONDITION="server stopped before start" ;;
    *) bench_fail "unknown server state $SERVER" ;;
esac

# Clicks at a client position of the window and adds the milliseconds from the release of the
# button (the label buttons act on it) until pid has ended to the named list. xdotool takes about
# 7 ms to start and send the release; that is counted, for the floor as well.
click_until_exit() {
    local window="$1" x="$2" y="$3" pid="$4" list="$5" start end
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.05
    start=$(bench_now_us)
    xdotool mouseup 1
    wait "$pid" || bench_fail "the program ended with status $?"
    end=$(bench_now_us)
    eval "$list+=(\"\$(((end - start) / 1000)).\$(((end - start) % 1000 / 100))\")"
}

# A run in which the program ends before "Salir" is counted, not timed.
booklet_run() {
    local pid cover book tries status
    [ "$SERVER" = stopped-before ] && kill -STOP "$PULSE_PID"
    QT_QPA_PLATFORM=xcb "$PROGRAM" >>"$BENCH_WORK/program.log" 2>&1 &
    pid=$!
    cover=$(session_wait_window "Tapa") || bench_fail "no cover window"
    sleep 0.3
    session_click "$cover" 72 32
    book=$(session_wait_window "$BOOK_TITLE") || bench_fail "no book window"
    sleep 0.5
    session_click "$book" 592 472 # Leer
    session_click "$book" 224 163 # Introducción
    if [ "$SERVER" = stopped-before ]; then
        sleep 1.5
        click_until_exit "$book" 316 474 "$pid" BOOKLET_TIMES
        kill -CONT "$PULSE_PID"
        return
    fi
    for tries in $(seq 60); do
        pactl list sink-inputs short | grep -q . && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    sleep 1
    if ! kill -0 "$pid" 2>/dev/null; then
        status=0
        wait "$pid" || status=$?
        bench_log "the program ended by itself while reading, with status $status"
        BOOKLET_CRASHES=$((BOOKLET_CRASHES + 1))
        return
    fi
    pactl list sink-inputs short | grep -q . || bench_fail "the page is not being read aloud"
    if [ "$SERVER" = stopped ]; then
        kill -STOP "$PULSE_PID"
        sleep 0.3
    fi
    click_until_exit "$book" 316 474 "$pid" BOOKLET_TIMES
    kill -CONT "$PULSE_PID"
}

floor_run() {
    local pid window
    QT_QPA_PLATFORM=xcb "$FLOOR" --quit-on-click >>"$BENCH_WORK/floor.log" 2>&1 &
    pid=$!
    window=$(session_wait_window "Floor") || bench_fail "no floor window"
    sleep 0.5
    click_until_exit "$window" 316 474 "$pid" FLOOR_TIMES
}

BOOKLET_TIMES=()
FLOOR_TIMES=()
BOOKLET_CRASHES=0
for run in $(seq "$RUNS"); do
    bench_log "Salir run $run of $RUNS"
    floor_run
    booklet_run
done

if [ "$BOOKLET_CRASHES" -gt 0 ]; then
    echo "NOTE Salir during speech: the program ended by itself while reading in" \
        "$BOOKLET_CRASHES of $RUNS runs (see bench/README.md)"
fi
[ ${#BOOKLET_TIMES[@]} -gt 0 ] || bench_fail "no run reached Salir"
python3 - "${BOOKLET_TIMES[*]}" "${FLOOR_TIMES[*]}" "$CONDITION" <<'EOF'
import statistics, sys
booklet = [float(v) for v in sys.argv[1].split()]
floor = [float(v) for v in sys.argv[2].split()]
condition = sys.argv[3]
print("NOTE Salir, %s: booklet %s ms" % (condition, " ".join("%.1f" % v for v in booklet)))
print("NOTE Salir floor: %s ms" % " ".join("%.1f" % v for v in floor))
for name, pick in (("median", statistics.median), ("max", max)):
    b, f = pick(booklet), pick(floor)
    print("FIGURE Salir, %s, to process exit [xcb] (%s): booklet %.1f ms, floor %.1f ms, "
          "ratio %.2f (goal <= 100.0 ms: %s)"
          % (condition, name, b, f, b / f, "met" if b <= 100 else "MISSED"))
EOF
