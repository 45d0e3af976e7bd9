#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the booklet against its floor, under the offscreen platform and under Xvfb with
# openbox: process start to the first painted window, the peak RSS of those runs, the resident
# set once the window has been shown for 2 s, and the executable's size. The runs of the two
# programs alternate (startup.py).
# Usage: startup.sh <build dir> [parts...]   (see startup.py)
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"

source "$HERE/session.sh"
bench_require python3 Xvfb openbox xdpyinfo xprop pulseaudio pactl
for program in bench_startup bench_startup_floor; do
    [ -x "$BUILD/bench/$program" ] || bench_fail "build $program first"
done
[ -x "$BUILD/app/hidrostatica" ] || bench_fail "build hidrostatica first"
bench_start_display
bench_start_sound

python3 -u "$HERE/startup.py" "$BUILD" "${@:2}"
