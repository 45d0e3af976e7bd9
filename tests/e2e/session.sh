# A private X display with a window manager and a PulseAudio server with a null sink, for
# driving the real program as a user would. Sourced by the end-to-end scripts.

E2E_WORK=$(mktemp -d /tmp/hidro-e2e.XXXXXX)
E2E_PIDS=()

e2e_log() { echo "[e2e] $*"; }
e2e_fail() { echo "[e2e] FAIL: $*" >&2; exit 1; }

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "${PULSE_STARTED:-}" ]; then
        pulseaudio --kill 2>/dev/null || true
    fi
    wait 2>/dev/null || true
    rm -rf "$E2E_WORK"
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

e2e_start_display() {
    # Two scripts may look for a free display at the same time, so each number is tried by
    # starting Xvfb on it: one that is taken makes Xvfb exit before it reports its display.
    local number xvfb tries
    unset DISPLAY
    for number in $(seq 91 120); do
        : >"$E2E_WORK/display"
        Xvfb ":$number" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp \
            3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
        xvfb=$!
        for tries in $(seq 100); do
            [ -s "$E2E_WORK/display" ] && break
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$E2E_WORK/display" ]; then
            E2E_PIDS+=("$xvfb")
            export DISPLAY=":$number"
            break
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    xdpyinfo >/dev/null 2>&1 || e2e_fail "Xvfb did not start on any display from :91 to :120"
    openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    for tries in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    e2e_fail "the window manager did not start"
}

e2e_start_sound() {
    export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
    export HOME_BEFORE_E2E="$HOME"
    pulseaudio -D --exit-idle-time=-1 --disallow-exit -n \
        --load=module-native-protocol-unix \
        --log-target=file:"$E2E_WORK/pulse.log" >/dev/null 2>&1 || e2e_fail "pulseaudio did not start"
    PULSE_STARTED=1
    local tries
    for tries in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.05
    done
    pactl load-module module-null-sink sink_name=e2e >/dev/null || e2e_fail "no null sink"
    pactl set-default-sink e2e
    # An idle null sink runs at a latency of seconds, which would hold every new stream back;
    # a silent stream keeps it running at a sound card's pace.
    pacat --playback --latency-msec=20 --format=s16le --rate=22050 --channels=1 /dev/zero \
        >/dev/null 2>&1 &
    E2E_PIDS+=($!)
}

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

# Waits for a visible top-level window with exactly this title; prints its id.
e2e_wait_window() {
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

e2e_wait_gone() {
    local title="$1" tries
    for tries in $(seq 200); do
        xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    return 1
}

# Clicks at a position of a window's client area (logical pixels at the design scale).
e2e_click() {
    local window="$1" x="$2" y="$3" button="${4:-1}"
    xdotool mousemove --window "$window" "$x" "$y" click "$button"
    sleep 0.2
}

# The colour at a position of a window's client area, as rrggbb.
e2e_pixel() {
    local window="$1" x="$2" y="$3"
    import -window "$window" -crop "1x1+$x+$y" -depth 8 txt:- 2>/dev/null \
        | awk 'NR == 2 { print tolower(substr($3, 2, 6)) }'
}

# Selects the whole text of the box at a position and copies it as a user would.
e2e_copy_text() {
    local window="$1" x="$2" y="$3"
    e2e_click "$window" "$x" "$y"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null
}

e2e_type_into() {
    local window="$1" x="$2" y="$3" text="$4"
    e2e_click "$window" "$x" "$y"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$text"
}
