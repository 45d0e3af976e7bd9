# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# A private desktop for driving the real program: an X display (Xvfb, optionally with openbox)
# and a PulseAudio server of its own whose default sink is a null sink. Sourced by the
# end-to-end tests, the package test and the benchmarks. The caller sets SESSION_WORK to a
# scratch folder and calls session_stop when it ends; the functions print what went wrong and
# return 1.

SESSION_PIDS=()
SESSION_PULSE_STARTED=

session_stop() {
    local pid
    for pid in "${SESSION_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "$SESSION_PULSE_STARTED" ]; then
        # --kill reads the daemon's id from our own runtime folder: only our server stops.
        pulseaudio --kill 2>/dev/null || true
    fi
    wait 2>/dev/null || true
}

# session_start_xvfb <first> <last>: Xvfb on the first free display number of the range, as
# DISPLAY, with a screen of SESSION_SCREEN pixels (1280x800 unless told). Scripts that start at
# the same time may look for a free number at once, so each number is tried by starting Xvfb on
# it: on one that is taken Xvfb exits before reporting its display.
session_start_xvfb() {
    local first="$1" last="$2" number xvfb tries
    unset DISPLAY
    for number in $(seq "$first" "$last"); do
        : >"$SESSION_WORK/display"
        Xvfb ":$number" -displayfd 3 -screen 0 "${SESSION_SCREEN:-1280x800}x24" -nolisten tcp \
            3>"$SESSION_WORK/display" >"$SESSION_WORK/xvfb.log" 2>&1 &
        xvfb=$!
        for tries in $(seq 100); do
            [ -s "$SESSION_WORK/display" ] && break
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$SESSION_WORK/display" ]; then
            SESSION_PIDS+=("$xvfb")
            export DISPLAY=":$number"
            return 0
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    echo "Xvfb did not start on any display from :$first to :$last" >&2
    return 1
}

# session_start_display <first> <last>: Xvfb as above with openbox managing its windows.
session_start_display() {
    session_start_xvfb "$1" "$2" || return 1
    openbox --sm-disable >"$SESSION_WORK/openbox.log" 2>&1 &
    SESSION_PIDS+=($!)
    local tries
    # Up to 15 s: on a machine busy with other builds openbox has been seen to take over 5 s.
    for tries in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "the window manager did not start" >&2
    return 1
}

# session_start_sound <sink name>: the sound server, in a runtime folder of the session's own.
session_start_sound() {
    local sink="$1" tries
    export XDG_RUNTIME_DIR="$SESSION_WORK/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
    unset PULSE_SERVER
    if ! pulseaudio -D --exit-idle-time=-1 --disallow-exit -n \
        --load=module-native-protocol-unix \
        --log-target=file:"$SESSION_WORK/pulse.log" >/dev/null 2>&1; then
        echo "pulseaudio did not start" >&2
        return 1
    fi
    SESSION_PULSE_STARTED=1
    for tries in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.05
    done
    if ! pactl load-module module-null-sink sink_name="$sink" >/dev/null; then
        echo "no null sink" >&2
        return 1
    fi
    pactl set-default-sink "$sink"
    # An idle null sink runs at a latency of seconds, which would hold every new stream back;
    # a silent stream keeps it running at a sound card's pace.
    pacat --playback --latency-msec=20 --format=s16le --rate=22050 --channels=1 /dev/zero \
        >/dev/null 2>&1 &
    SESSION_PIDS+=($!)
}

# Waits for a visible top-level window with exactly this title; prints its id.
session_wait_window() {
    local title="$1" tries id
    for tries in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

session_wait_gone() {
    local title="$1" tries
    for tries in $(seq 200); do
        xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    return 1
}

# Clicks at a position of a window's client area (logical pixels at the design scale).
session_click() {
    local window="$1" x="$2" y="$3" button="${4:-1}"
    xdotool mousemove --window "$window" "$x" "$y" click "$button"
    sleep 0.2
}
