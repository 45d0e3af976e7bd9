# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# A private X display with a window manager and a PulseAudio server with a null sink, for
# driving the real program as a user would. Sourced by the end-to-end scripts. With E2E_KEEP set
# to a folder, the scratch folder (logs, recordings) is copied there at the end.

E2E_WORK=$(mktemp -d /tmp/hidro-e2e.XXXXXX)
E2E_PIDS=()
SESSION_WORK="$E2E_WORK"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/desktop-session.sh"

e2e_log() { echo "[e2e] $*"; }
e2e_fail() { echo "[e2e] FAIL: $*" >&2; exit 1; }

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    session_stop
    [ -n "${E2E_KEEP:-}" ] && cp -r "$E2E_WORK" "$E2E_KEEP"; rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_require() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "[e2e] SKIP: $tool is not installed"
            exit 77
        fi
    done
}

e2e_start_display() { session_start_display 91 120 || e2e_fail "no private display"; }

e2e_start_sound() { session_start_sound e2e || e2e_fail "no private sound server"; }

# Records the null sink's monitor into a WAV file until e2e_stop_recording.
e2e_start_recording() {
    E2E_RECORDING="$1"
    parecord --device=e2e.monitor --file-format=wav --rate=22050 --channels=1 "$E2E_RECORDING" &
    E2E_RECORDER=$!
    E2E_PIDS+=($E2E_RECORDER)
    # The monitor delivers its first data late: give it a head start.
    sleep 2
}

e2e_stop_recording() {
    kill -TERM "$E2E_RECORDER" 2>/dev/null || true
    wait "$E2E_RECORDER" 2>/dev/null || true
}

# The largest absolute sample of a recording, 0 to 1.
e2e_peak() {
    sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ { max = $3 } /Minimum amplitude/ { min = -$3 }
        END { print (max > min ? max : min) }'
}

# Records while the index entry of a page is clicked, for some seconds after the click.
e2e_record_page() { # file window page seconds
    e2e_start_recording "$1"
    session_click "$2" 224 "$(e2e_index_entry_y "$3")"
    sleep "$4"
    e2e_stop_recording
}

# Fails unless a recording holds speech (a peak over 0.05) / only silence (a peak under 0.01).
e2e_expect_heard() { # file failure
    local peak
    peak=$(e2e_peak "$1")
    awk -v peak="$peak" 'BEGIN { exit !(peak > 0.05) }' || e2e_fail "$2 (peak $peak)"
    e2e_log "heard, peak $peak"
}

e2e_expect_silence() { # file failure
    local peak
    peak=$(e2e_peak "$1")
    awk -v peak="$peak" 'BEGIN { exit !(peak < 0.01) }' || e2e_fail "$2 (peak $peak)"
}

# The colour at a position of a window's client area, as rrggbb.
e2e_pixel() {
    local window="$1" x="$2" y="$3"
    import -window "$window" -crop "1x1+$x+$y" -depth 8 txt:- 2>/dev/null \
        | awk 'NR == 2 { print tolower(substr($3, 2, 6)) }'
}

# e2e_start_program [VARIABLE=value ...]: starts the program under test ($PROGRAM) on the private
# display with those variables, its output added to program.log, and waits for the cover; sets
# PROGRAM_PID and COVER.
e2e_start_program() {
    env QT_QPA_PLATFORM=xcb "$@" "$PROGRAM" >>"$E2E_WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=($PROGRAM_PID)
    COVER=$(session_wait_window "Tapa") || e2e_fail "no cover window"
}

# e2e_open_book: "Abrir Libro" clicked on the cover; sets BOOK once the book is there and settled.
e2e_open_book() {
    sleep 0.5
    session_click "$COVER" 72 32
    BOOK=$(session_wait_window "Conceptos Básicos de Hidrostática") || e2e_fail "no book window"
    sleep 1
}

# The y of the middle of the index entry of a page (1 to 12) in the book window.
e2e_index_entry_y() { echo $((152 + 24 * ($1 - 1) + 11)); }

e2e_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# How many pixels of the box of "Leer" (checked) are dark in a window: its check mark is dark
# while it is enabled and grey while it is disabled.
e2e_leer_dark_pixels() {
    import -window "$1" -crop 16x17+601+464 -depth 8 txt:- 2>/dev/null | python3 -c '
import re, sys
dark = 0
for line in sys.stdin:
    colour = re.search(r"#([0-9A-Fa-f]{6})", line)
    if colour and all(int(colour.group(1)[i:i + 2], 16) < 0x50 for i in (0, 2, 4)):
        dark += 1
print(dark)'
}

# e2e_wait_for_leer <window> enabled|disabled [tries] [seconds between tries]
e2e_wait_for_leer() {
    local window="$1" wanted="$2" tries="${3:-100}" pause="${4:-0.05}" dark
    for _ in $(seq "$tries"); do
        dark=$(e2e_leer_dark_pixels "$window")
        [ -n "${E2E_VERBOSE:-}" ] && echo "[e2e] Leer: $dark dark pixels" >&2
        if [ "$wanted" = enabled ] && [ "$dark" -gt 5 ]; then return 0; fi
        if [ "$wanted" = disabled ] && [ "$dark" -lt 2 ]; then return 0; fi
        sleep "$pause"
    done
    echo "[e2e] Leer has $dark dark pixels" >&2
    return 1
}

# Selects the whole text of the box at a position and copies it as a user would.
e2e_copy_text() {
    local window="$1" x="$2" y="$3"
    session_click "$window" "$x" "$y"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null
}

e2e_type_into() {
    local window="$1" x="$2" y="$3" text="$4"
    session_click "$window" "$x" "$y"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$text"
}
