#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's voice under Xvfb with a window manager and a PulseAudio null sink: the
# sound server goes away while a page is read and comes back, a click on the voice rectangle
# silences the reading, and Space on a page's figure has the voice read its description, which
# Escape silences.
# Usage: tst_voice.sh <path to hidrostatica>
set -euo pipefail

PROGRAM="$1"
source "$(dirname "$0")/session.sh"

e2e_require Xvfb openbox xdotool xprop import pulseaudio pactl parecord sox python3
e2e_start_display
e2e_start_sound

# The voice rectangle (9360, 6720, 735 x 615 twips) and "Leer" (8520, 6960, 735 x 255 twips).
VOICE_X=648
VOICE_Y=468
LEER_X=592
LEER_Y=472
# Inside the page text box (6360, 2880, 3735 x 3735 twips).
TEXT_X=540
TEXT_Y=300

key() {
    xdotool key --clearmodifiers "$@"
}



# sound_after <wav> <ms>: for a recording that is silent until its first sound, the peak (0 to 1)
# from this many milliseconds after that sound began, and how long after that moment the last
# sound was heard (negative when it ended before).
sound_after() {
    python3 - "$1" "$2" <<'PYTHON'
import struct, sys, wave
with wave.open(sys.argv[1]) as recording:
    rate = recording.getframerate()
    frames = recording.readframes(recording.getnframes())
samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
loud = [i for i, s in enumerate(samples) if abs(s) > 0.02 * 32768]
if not loud:
    sys.exit("nothing was heard")
moment = loud[0] + int(sys.argv[2]) * rate // 1000
peak = max((abs(s) for s in samples[moment:]), default=0) / 32768
print("%.4f %d" % (peak, (loud[-1] - moment) * 1000 // rate))
PYTHON
}

e2e_start_program
e2e_open_book

e2e_log "the sound server goes away while a page is read: Leer is disabled"
session_click "$BOOK" "$LEER_X" "$LEER_Y"
e2e_wait_for_leer "$BOOK" enabled || e2e_fail "Leer is not checked and enabled with the sound server running"
session_click "$BOOK" 224 "$(e2e_index_entry_y 2)"
sleep 1.5
pulseaudio --kill
e2e_wait_for_leer "$BOOK" disabled || e2e_fail "Leer is still enabled without a sound server"
session_click "$BOOK" 224 "$(e2e_index_entry_y 4)"
sleep 0.5
e2e_wait_for_leer "$BOOK" disabled || e2e_fail "Leer came back without a sound server"
kill -0 "$PROGRAM_PID" 2>/dev/null || e2e_fail "the program ended"

e2e_log "the sound server is back: the next page shown is heard"
e2e_start_sound
e2e_start_recording "$E2E_WORK/back.wav"
session_click "$BOOK" 224 "$(e2e_index_entry_y 3)"
e2e_wait_for_leer "$BOOK" enabled || e2e_fail "Leer is not enabled again"
sleep 3
e2e_stop_recording
e2e_expect_heard "$E2E_WORK/back.wav" "no speech heard after the server came back"

e2e_log "a click on the voice rectangle silences the reading"
# The page shown last is still being read: first that is silenced.
session_click "$BOOK" "$VOICE_X" "$VOICE_Y"
e2e_start_recording "$E2E_WORK/stopped.wav"
PAGE_AT=$(e2e_now_ms)
session_click "$BOOK" 224 "$(e2e_index_entry_y 2)"
sleep 1.3
VOICE_AT=$(e2e_now_ms)
xdotool mousemove --window "$BOOK" "$VOICE_X" "$VOICE_Y" click 1
sleep 1.5
e2e_stop_recording
# The click's place in the recording: the page's first sound, plus the time from the page's
# click to the click on the voice (the page's own delay to sound puts it a few ms late).
RESULT=$(sound_after "$E2E_WORK/stopped.wav" $((VOICE_AT - PAGE_AT))) || e2e_fail "nothing was heard"
read -r _ LAST_MS <<<"$RESULT"
RESULT=$(sound_after "$E2E_WORK/stopped.wav" $((VOICE_AT - PAGE_AT + 150)))
read -r PEAK _ <<<"$RESULT"
awk -v peak="$PEAK" 'BEGIN { exit !(peak < 0.01) }' || e2e_fail "still heard 150 ms after the click (peak $PEAK)"
e2e_log "silent from 150 ms after the click (peak $PEAK); the last sound about $LAST_MS ms after it"
e2e_wait_for_leer "$BOOK" enabled || e2e_fail "Leer is not enabled after the stop"

e2e_log "Space on a page's figure has the voice read its description; Escape silences it"
session_click "$BOOK" 224 "$(e2e_index_entry_y 9)" # read aloud, as Leer is ticked
sleep 0.5
key Escape
# The page text takes the focus at a click; the figure follows cmbtono in the focus order.
session_click "$BOOK" "$TEXT_X" "$TEXT_Y"
sleep 0.3
key Tab Tab Tab Tab Tab # Leer, voz, Vel., Tono, the figure
sleep 0.3
e2e_start_recording "$E2E_WORK/figure.wav"
sleep 0.8
SPACE_AT=$(e2e_now_ms)
key space
sleep 1.3
ESCAPE_AT=$(e2e_now_ms)
key Escape
sleep 1.5
e2e_stop_recording
e2e_expect_heard "$E2E_WORK/figure.wav" "the figure's description was not heard"
RESULT=$(sound_after "$E2E_WORK/figure.wav" $((ESCAPE_AT - SPACE_AT))) || e2e_fail "nothing was heard"
read -r _ LAST_MS <<<"$RESULT"
RESULT=$(sound_after "$E2E_WORK/figure.wav" $((ESCAPE_AT - SPACE_AT + 150)))
read -r PEAK _ <<<"$RESULT"
awk -v peak="$PEAK" 'BEGIN { exit !(peak < 0.01) }' \
    || e2e_fail "the figure still heard 150 ms after Escape (peak $PEAK)"
e2e_log "the figure heard, silent from 150 ms after Escape (peak $PEAK; the last sound about $LAST_MS ms after it)"

kill -TERM "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
e2e_log "PASS"
