#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark against its floor and prints the figures at the end.
# Usage: run-all.sh <build dir>   (a Release or RelWithDebInfo build with the bench targets)
#   BENCH_QUICK=1 runs fewer rounds (for a first look, not for the figures).
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"
BENCH="$BUILD/bench"
SUMMARY=$(mktemp /tmp/hidro-bench-summary.XXXXXX)

FIRST_READINGS=${BENCH_FIRST_READINGS:-8}
if [ -n "${BENCH_QUICK:-}" ]; then
    export BENCH_STARTUP_RUNS=10 BENCH_STARTUP_WARMUP=2 BENCH_STEADY_RUNS=2 BENCH_SALIR_RUNS=3
    export BENCH_SALIR_HUNG_RUNS=2 BENCH_OPEN_RUNS=5
    FIRST_READINGS=3
fi

for program in bench_startup bench_startup_floor bench_book bench_speech bench_clicktosound \
    bench_followalong bench_reading; do
    [ -x "$BENCH/$program" ] || { echo "build $program first" >&2; exit 1; }
done

# Figures go to the summary as they come; everything else to the terminal.
collect() { tee >(cat >&2) | grep -E '^(FIGURE|NOTE)' >>"$SUMMARY" || true; }

{
    echo "NOTE machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
        "$(nproc) logical CPUs, $(free -m | awk '/Mem:/ { print $2 }') MB," \
        "kernel $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "NOTE versions: Qt $(pkg-config --modversion Qt6Core 2>/dev/null)," \
        "espeak-ng $(pkg-config --modversion espeak-ng 2>/dev/null)," \
        "PulseAudio $(pkg-config --modversion libpulse 2>/dev/null)"
} | collect

"$HERE/startup.sh" "$BUILD" 2>&1 | collect

# The programs below need the sound server (and bench_book a display for its xcb round).
(
    source "$HERE/session.sh"
    bench_start_display
    bench_start_sound
    echo "== bench_book [offscreen]"
    QT_QPA_PLATFORM=offscreen "$BENCH/bench_book" 2>/dev/null
    echo "== bench_book [xcb]"
    QT_QPA_PLATFORM=xcb "$BENCH/bench_book" 2>/dev/null
    echo "== bench_speech"
    QT_QPA_PLATFORM=offscreen "$BENCH/bench_speech" 2>/dev/null
    echo "== bench_clicktosound"
    QT_QPA_PLATFORM=xcb "$BENCH/bench_clicktosound" 2>/dev/null
    echo "== bench_clicktosound --first-reading, $FIRST_READINGS processes"
    for run in $(seq "$FIRST_READINGS"); do
        QT_QPA_PLATFORM=xcb "$BENCH/bench_clicktosound" --first-reading 2>/dev/null || true
    done | python3 "$HERE/first_readings.py"
    echo "== bench_followalong"
    QT_QPA_PLATFORM=offscreen "$BENCH/bench_followalong" 2>/dev/null
    echo "== bench_reading"
    QT_QPA_PLATFORM=offscreen "$BENCH/bench_reading" 2>/dev/null
) 2>&1 | collect

echo
echo "==================== figures ===================="
cat "$SUMMARY"
rm -f "$SUMMARY"
