#!/usr/bin/env bash
# Plays bin/show under a virtual X server through a sound server of its own (PulseAudio with a
# null sink, in a runtime folder of this test's own) and records the sink's monitor. The show
# writes its trace (OF_TRACE: key presses, play position and spectrum a frame) and its key log;
# keys are pressed at a few moments, then '/' jumps the show into the smooth-life part while the
# music plays on, and the sink is unloaded mid-show. show_sound_check then holds the recording
# against the decoded track, the show clock and the spectrum (see sound_check.cpp).
# With CHECKS "speed-free" (a sanitizer build, several times slower) it checks only what does
# not depend on speed: the exit code, a quiet standard error, the key log and the fallback to
# the show clock once the sink is lost.
# Arguments: BIN_DIR DATA_DIR SOUND_CHECK [all|speed-free]
set -euo pipefail
bin_dir=$1
data_dir=$2
sound_check=$3
checks=${4:-all}
source "$(dirname "$0")/session.sh"
new_session "$bin_dir" "$data_dir"
mkdir -p "$work/run" "$work/home"
chmod 700 "$work/run"

# Where it may, the sound's whole way runs ahead of the builds and tests that share the
# machine: the show, as the one program a viewer's machine runs (its own threads still compete
# with its sound), the sound server and the recording.
# The sound server and the recording run above the show, whose own threads (the renderer's,
# the fields') would otherwise keep them waiting and drop part of the recording.
raise= raise_more=
nice -n -15 true 2> /dev/null && raise="nice -n -10" raise_more="nice -n -15"

# The server, its clients and this test share only the runtime folder; no client may start a
# server of its own.
export XDG_RUNTIME_DIR=$work/run HOME=$work/home PULSE_RUNTIME_PATH=$work/run/pulse
export PULSE_SERVER=unix:$work/run/pulse/native PULSE_CLIENTCONFIG=$work/client.conf
echo "autospawn = no" > "$work/client.conf"
$raise_more pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr --log-level=error \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=show_test rate=44100 format=s16le channels=2" \
  > "$work/server.txt" 2>&1 &
session_pids+=($!)
sink_ready() { pactl list short sinks 2> /dev/null | grep -q show_test; }
wait_for "the sound server and its sink" sink_ready

start_x_server 1280x720
# The monitor is delivered in fragments of 10 ms; the check takes that as the measurement's
# lateness. The recording ends when the sink goes.
mkfifo "$work/monitor"
$raise_more "$sound_check" record "$work/recording.raw" "$work/receipts.txt" < "$work/monitor" &
recorder=$!
session_pids+=($recorder)
$raise_more parec -d show_test.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 \
  > "$work/monitor" 2> "$work/parec.txt" &
session_pids+=($!)
# The idle sink's monitor delivers silence: once some has been written, the recording runs and
# will hear the track's first frame.
recording_runs() { [ -s "$work/recording.raw" ]; }
wait_for "the recording of the sink's monitor" recording_runs
start_show OF_TRACE="$work/trace.txt" SDL_AUDIODRIVER=pulseaudio $raise
# The show clock starts with the music, just before the first frame's spectrum.
wait_for "the show's first frame" grep -qs '^spectrum' "$work/trace.txt"
start=$(date +%s.%N)
at() { sleep "$(awk -v s="$start" -v o="$1" -v n="$(date +%s.%N)" 'BEGIN { w = s + o - n; print (w > 0 ? w : 0) }')"; }
at 4; xdotool key a
at 8; xdotool key a
pactl list sinks | sed -n 's/^\s*Latency: .*configured \([0-9]*\) usec.*/\1/p' | head -n 1 > "$work/sink-latency.txt"
at 12; xdotool key a
# 98 seconds ahead: the show is in the smooth-life part (110 to 131.5 s), the music at 13 s.
at 13; xdotool key --delay 5 $(printf 'slash %.0s' $(seq 1 98))
# The show stops for 0.4 s (as on a machine that stalls): its sound runs dry and the music
# falls behind the show clock, where the play position must follow the music, not the clock.
at 21.5; "$sound_check" now > "$work/stopped-at.txt"; kill -STOP "$show_pid"; sleep 0.4; kill -CONT "$show_pid"
"$sound_check" now > "$work/resumed-at.txt"
# Frames come slowly in the smooth-life part of a sanitizer build: wait for those the checks
# read, three after the stop and three once the loss is noticed.
three_frames_after() { [ "$(awk -v t="$1" '$1 == "spectrum" && $2 > t' "$work/trace.txt" | wc -l)" -ge 3 ]; }
at 23; xdotool key a
wait_for "three frames after the stop" three_frames_after "$(awk '{ printf "%.6f", $1 + 0.5 }' "$work/resumed-at.txt")"
"$sound_check" now > "$work/lost-at.txt"; pactl unload-module module-null-sink
sleep 1; xdotool key l
wait_for "three frames once the loss is noticed" \
  three_frames_after "$(awk '{ printf "%.6f", $1 + 1.5 }' "$work/lost-at.txt")"
press a
close_show
wait_for "the recording to end with the sink" ended "$recorder"

[ "$show_status" = 0 ] || fail "exit code $show_status"
# The log is silent in the show: losing the device must not print either.
[ ! -s "$work/stderr.txt" ] || fail "the show wrote to standard error"
[ "$(cut -c1 "$work/bin/file.dat" | tr -d '\n')" = "aaa$(printf '/%.0s' $(seq 1 98))ala"$'\x1b' ] ||
  fail "key log: $(cut -c1 "$work/bin/file.dat" | tr -d '\n')"
"$sound_check" verify --checks "$checks" --track "$data_dir/Belkorin-Techno-1k-tempo-116-minus 6.mp3" \
  --recording "$work/recording.raw" --receipts "$work/receipts.txt" --trace "$work/trace.txt" \
  --keys "$work/bin/file.dat" --stopped-at "$(cat "$work/stopped-at.txt")" \
  --resumed-at "$(cat "$work/resumed-at.txt")" --lost-at "$(cat "$work/lost-at.txt")" --fragment-ms 10 \
  --sink-latency-us "$(cat "$work/sink-latency.txt")"
