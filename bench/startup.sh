#!/usr/bin/env bash
# Start-up of the booklet against its floor: process start to the first painted window, timed
# with hyperfine under the offscreen platform and under Xvfb, and peak RSS with /usr/bin/time.
# Usage: startup.sh <build dir>
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"
BOOKLET="$BUILD/bench/bench_startup"
FLOOR="$BUILD/bench/bench_startup_floor"
RUNS="${BENCH_STARTUP_RUNS:-40}"
RSS_RUNS="${BENCH_RSS_RUNS:-15}"

source "$HERE/session.sh"
bench_require hyperfine python3 Xvfb openbox xdpyinfo xprop pulseaudio pactl
[ -x /usr/bin/time ] || bench_fail "/usr/bin/time is not installed (Debian package time)"
[ -x "$BOOKLET" ] && [ -x "$FLOOR" ] || bench_fail "build bench_startup and bench_startup_floor first"
bench_start_display
bench_start_sound

# hyperfine's JSON export: prints "<booklet median ms> <floor median ms>".
medians() {
    python3 - "$1" <<'EOF'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
print("%.3f %.3f" % (results["booklet"]["median"] * 1000, results["floor"]["median"] * 1000))
EOF
}

figure() {
    # title, booklet, floor, unit, goal ratio
    python3 - "$@" <<'EOF'
import sys
title, booklet, floor, unit, goal = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4], float(sys.argv[5])
ratio = booklet / floor
print("FIGURE %s: booklet %.3f %s, floor %.3f %s, ratio %.2f (goal <= %.2fx: %s)"
      % (title, booklet, unit, floor, unit, ratio, goal, "met" if ratio <= goal else "MISSED"))
EOF
}

time_startup() {
    local platform="$1" json="$BENCH_WORK/startup-$1.json"
    bench_log "start-up under $platform: $RUNS runs each"
    QT_QPA_PLATFORM="$platform" hyperfine -N --style basic --warmup 5 --runs "$RUNS" \
        --export-json "$json" -n floor "$FLOOR" -n booklet "$BOOKLET" >&2
    read -r booklet floor < <(medians "$json")
    figure "start-up [$platform] (process start to first painted window, median)" \
        "$booklet" "$floor" ms 1.2
}

peak_rss_kb() {
    local platform="$1" program="$2" i
    for i in $(seq "$RSS_RUNS"); do
        QT_QPA_PLATFORM="$platform" /usr/bin/time -f "%M" "$program" 2>&1 >/dev/null | tail -1
    done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

voice_data_kb() {
    local data
    data=$(find /usr/lib -maxdepth 3 -type d -name espeak-ng-data 2>/dev/null | head -1)
    [ -n "$data" ] || { echo 0; return; }
    # What espeak-ng reads for the Spanish voice.
    du -k --apparent-size -c "$data"/phontab "$data"/phonindex "$data"/phondata \
        "$data"/intonations "$data"/es_dict "$data"/lang/roa/es 2>/dev/null | tail -1 | cut -f1
}

check_rss() {
    local platform="$1" booklet floor voice
    booklet=$(peak_rss_kb "$platform" "$BOOKLET")
    floor=$(peak_rss_kb "$platform" "$FLOOR")
    voice=$(voice_data_kb)
    python3 - "$platform" "$booklet" "$floor" "$voice" <<'EOF'
import sys
platform, booklet, floor, voice = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
allowed = 1.25 * floor + voice
print("FIGURE peak RSS at start-up [%s] (median): booklet %d KB, floor %d KB, ratio %.2f "
      "(goal <= 1.25 x floor + %d KB voice data = %d KB: %s)"
      % (platform, booklet, floor, booklet / floor, voice, allowed,
         "met" if booklet <= allowed else "MISSED"))
EOF
}

for platform in offscreen xcb; do
    time_startup "$platform"
    check_rss "$platform"
done
