#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where there is no screen, or where Qt's platform plugin for the display is missing or
# cannot open it, the program says which in one line and ends with status 1 instead of aborting.
# Usage: tst_nodisplay.sh <path to hidrostatica> <Qt's plugin folder>
set -euo pipefail

PROGRAM="$1"
QT_PLUGINS="$2"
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

# without_plugin <name>: a copy of the program whose Qt finds every platform plugin but that one
# (qt.conf beside a program names its plugin folder), as on a system without its package.
without_plugin() {
    local name="$1" plugin
    mkdir -p "$WORK/no-$name/bin" "$WORK/no-$name/plugins/platforms"
    cp "$PROGRAM" "$WORK/no-$name/bin/"
    for plugin in "$QT_PLUGINS"/platforms/*.so; do
        [[ "$(basename "$plugin")" == libq"$name"* ]] || ln -s "$plugin" "$WORK/no-$name/plugins/platforms/"
    done
    printf '[Paths]\nPlugins=%s\n' "$WORK/no-$name/plugins" >"$WORK/no-$name/bin/qt.conf"
    echo "$WORK/no-$name/bin/$(basename "$PROGRAM")"
}

# expect_one_line <case> <expected fragment> <env arguments...>; PROGRAM_COPY, when set, is run
# instead of the program.
expect_one_line() {
    local case="$1" fragment="$2"
    shift 2
    local status=0
    env "$@" "${PROGRAM_COPY:-$PROGRAM}" >"$WORK/out" 2>"$WORK/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$case: status $status instead of 1: $(cat "$WORK/err")"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$case: not one line on standard error: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$case: printed on standard output: $(cat "$WORK/out")"
    grep -qF -- "$fragment" "$WORK/err" || fail "$case: '$fragment' missing from: $(cat "$WORK/err")"
    # A missing plugin or a display that does not answer is no fault of the user's session.
    ! grep -qi 'sesión' "$WORK/err" || [[ "$case" == "no display at all" ]] \
        || fail "$case: blames the session: $(cat "$WORK/err")"
    echo "[nodisplay] $case: $(cat "$WORK/err")"
}

cd "$WORK" # a core dump, if any, would land here
DISPLAY_NUMBER=$(free_display)
expect_one_line "no display at all" "DISPLAY y WAYLAND_DISPLAY" \
    -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
expect_one_line "a display that does not open" "«$DISPLAY_NUMBER»" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$DISPLAY_NUMBER"
expect_one_line "an X platform asked for without a display" "no se puede abrir una pantalla X11" \
    -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
expect_one_line "a Wayland display that does not open" "«hidro-no-wayland» con el módulo de pantalla «wayland»" \
    -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK" WAYLAND_DISPLAY=hidro-no-wayland
expect_one_line "a platform plugin asked for that does not exist" "falta el módulo de pantalla «nosuch» de Qt" \
    QT_QPA_PLATFORM=nosuch
PROGRAM_COPY=$(without_plugin wayland) expect_one_line "a Wayland display without the Wayland plugin" \
    "falta el módulo de pantalla «wayland» de Qt; instale el paquete qt6-wayland" \
    -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$WORK" WAYLAND_DISPLAY=hidro-no-wayland
PROGRAM_COPY=$(without_plugin xcb) expect_one_line "an X display without the X11 plugin" \
    "falta el módulo de pantalla «xcb» de Qt; instale el paquete qt6-qpa-plugins" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$DISPLAY_NUMBER"
ls "$WORK" | grep -q core && fail "a core file was left"
echo "[nodisplay] PASS"
