# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmarks' private desktop (scripts/desktop-session.sh): a display from :150 to :160 with
# openbox, and a sound server whose default sink is a null sink named "bench", whose monitor
# ("bench.monitor") the benchmarks record. BENCH_SCREEN sets the screen's size (1280x800 unless
# told, e.g. BENCH_SCREEN=1920x1080). Sourced by the benchmark scripts; everything started here
# stops when the script ends.

BENCH_WORK=$(mktemp -d /tmp/hidro-bench.XXXXXX)
SESSION_WORK="$BENCH_WORK"
SESSION_SCREEN="${BENCH_SCREEN:-1280x800}"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/desktop-session.sh"

bench_log() { echo "[bench] $*" >&2; }
bench_fail() {
    echo "[bench] FAIL: $*" >&2
    exit 1
}

bench_cleanup() {
    session_stop
    # The sound server may still be leaving its runtime folder as it exits: try once more, and
    # never fail the benchmark over a scratch folder.
    rm -rf "$BENCH_WORK" 2>/dev/null || { sleep 1; rm -rf "$BENCH_WORK" || true; }
}
trap bench_cleanup EXIT

bench_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || bench_fail "$tool is not installed"
    done
}

bench_start_display() { session_start_display 150 160 || bench_fail "no private display"; }

bench_start_sound() { session_start_sound bench || bench_fail "no private sound server"; }

# Microseconds of the wall clock, as bash reads it.
bench_now_us() {
    local now=$EPOCHREALTIME
    echo "${now/./}"
}
