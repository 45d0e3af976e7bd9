#!/usr/bin/env bash
# Started where there is no screen, the program says so in one line and ends with status 1
# instead of aborting.
# Usage: tst_nodisplay.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
WORK=$(mktemp -d /tmp/hidro-nodisplay.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "[nodisplay] FAIL: $*" >&2; exit 1; }

# A display number with no server behind it.
free_display() {
    local number
    for number in $(seq 990 1020); do
        [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || { echo ":$number"; return; }
    done
    echo ":1021"
}

# expect_one_line <case> <expected fragment> <env arguments...>
expect_one_line() {
    local case="$1" fragment="$2"
    shift 2
    local status=0
    env "$@" "$PROGRAM" >"$WORK/out" 2>"$WORK/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$case: status $status instead of 1: $(cat "$WORK/err")"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$case: not one line on standard error: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$case: printed on standard output: $(cat "$WORK/out")"
    grep -qF -- "$fragment" "$WORK/err" || fail "$case: '$fragment' missing from: $(cat "$WORK/err")"
    echo "[nodisplay] $case: $(cat "$WORK/err")"
}

cd "$WORK" # a core dump, if any, would land here
DISPLAY_NUMBER=$(free_display)
expect_one_line "no display at all" "DISPLAY y WAYLAND_DISPLAY" \
    -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect_one_line "a display that does not open" "«$DISPLAY_NUMBER»" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$DISPLAY_NUMBER"
expect_one_line "an X platform asked for without a display" "no se puede abrir" \
    -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
ls "$WORK" | grep -q core && fail "a core file was left"
echo "[nodisplay] PASS"
