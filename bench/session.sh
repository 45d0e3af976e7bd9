# A private X display (:150 to :160) with openbox, and a PulseAudio server of our own whose
# default sink is a null sink named "bench", recorded through the source "benchrecord". Sourced
# by the benchmark scripts; everything started here is stopped by its own id when the script
# ends.

BENCH_WORK=$(mktemp -d /tmp/hidro-bench.XXXXXX)
BENCH_PIDS=()

bench_log() { echo "[bench] $*" >&2; }
bench_fail() {
    echo "[bench] FAIL: $*" >&2
    exit 1
}

bench_cleanup() {
    local pid
    for pid in "${BENCH_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "${BENCH_PULSE_STARTED:-}" ]; then
        # --kill reads the daemon's id from our own runtime folder: only our server stops.
        pulseaudio --kill 2>/dev/null || true
    fi
    wait 2>/dev/null || true
    rm -rf "$BENCH_WORK"
}
trap bench_cleanup EXIT

bench_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || bench_fail "$tool is not installed"
    done
}

bench_start_display() {
    local number tries
    for number in $(seq 150 160); do
        [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
    done
    [ -e "/tmp/.X11-unix/X$number" ] && bench_fail "no free display between :150 and :160"
    Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >"$BENCH_WORK/xvfb.log" 2>&1 &
    BENCH_PIDS+=($!)
    export DISPLAY=":$number"
    for tries in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || bench_fail "Xvfb did not start"
    openbox --sm-disable >"$BENCH_WORK/openbox.log" 2>&1 &
    BENCH_PIDS+=($!)
    for tries in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    bench_fail "the window manager did not start"
}

bench_start_sound() {
    export XDG_RUNTIME_DIR="$BENCH_WORK/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
    unset PULSE_SERVER
    pulseaudio -D --exit-idle-time=-1 -n --load=module-native-protocol-unix \
        --log-target=file:"$BENCH_WORK/pulse.log" >/dev/null 2>&1 \
        || bench_fail "pulseaudio did not start"
    BENCH_PULSE_STARTED=1
    local tries
    for tries in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.05
    done
    pactl load-module module-null-sink sink_name=bench >/dev/null || bench_fail "no null sink"
    pactl set-default-sink bench
    # Qt lists no monitor sources; this plain source passes the null sink's monitor on as it is.
    pactl load-module module-remap-source master=bench.monitor source_name=benchrecord \
        source_properties=device.description=BenchRecord >/dev/null \
        || bench_fail "no recording source"
}

# Microseconds of the wall clock, as bash reads it.
bench_now_us() {
    local now=$EPOCHREALTIME
    echo "${now/./}"
}
