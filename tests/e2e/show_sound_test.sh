#!/usr/bin/env bash
# Plays bin/show under a virtual X server through a sound server of its own (PulseAudio with a
# null sink, in a runtime folder of this test's own) and records the sink's monitor. The show
# writes its trace (OF_TRACE: key presses, play position and spectrum a frame) and its key log;
# keys are pressed at a few moments, then '/' jumps the show into the smooth-life part while the
# music plays on, and the sink is unloaded mid-show. show_sound_check then holds the recording
# against the decoded track, the show clock and the spectrum (see sound_check.cpp).
# Arguments: BIN_DIR DATA_DIR SOUND_CHECK
set -euo pipefail
bin_dir=$1
data_dir=$2
sound_check=$3
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/bin" "$work/run" "$work/home"
chmod 700 "$work/run"
ln -s "$bin_dir/show" "$work/bin/show"
ln -s "$bin_dir/Objects" "$work/bin/Objects"
ln -s "$data_dir" "$work/data"

# The server, its clients and this test share only the runtime folder; no client may start a
# server of its own.
export XDG_RUNTIME_DIR=$work/run HOME=$work/home PULSE_RUNTIME_PATH=$work/run/pulse
export PULSE_SERVER=unix:$work/run/pulse/native PULSE_CLIENTCONFIG=$work/client.conf
echo "autospawn = no" > "$work/client.conf"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr --log-level=error \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=show_test rate=44100 format=s16le channels=2" \
  > "$work/server.txt" 2>&1 &
server=$!
for _ in $(seq 1 100); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
pactl list short sinks | grep -q show_test || { echo "FAIL: the sound server did not start"; cat "$work/server.txt"; exit 1; }

cat > "$work/drive.sh" <<'DRIVE'
set -u
work=$1
sound_check=$2
# Where it may, the show runs ahead of the builds and tests that share the machine, as the one
# program a viewer's machine runs; its own threads still compete with its sound.
raise=
nice -n -10 true 2> /dev/null && raise="nice -n -10"
cd "$work/bin"
# The monitor is delivered in fragments of 10 ms; the check takes that as the measurement's
# lateness.
parec -d show_test.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 2> "$work/parec.txt" |
  "$sound_check" record "$work/recording.raw" "$work/receipts.txt" &
OF_TRACE=$work/trace.txt SDL_AUDIODRIVER=pulseaudio $raise ./show > "$work/stdout.txt" 2> "$work/stderr.txt" &
pid=$!
window=$(timeout 60 xdotool search --sync --pid "$pid" | head -n 1)
xdotool windowfocus --sync "$window"
# The show clock starts with the music, just before the first frame's spectrum.
for _ in $(seq 1 1200); do grep -q '^spectrum' "$work/trace.txt" 2>/dev/null && break; sleep 0.1; done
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
at 21.5; "$sound_check" now > "$work/stopped-at.txt"; kill -STOP "$pid"; sleep 0.4; kill -CONT "$pid"
"$sound_check" now > "$work/resumed-at.txt"
# Frames come slowly in the smooth-life part of a sanitizer build: wait for those the checks
# read, three after the stop and three once the loss is noticed.
frames_after() {
  for _ in $(seq 1 600); do
    [ "$(awk -v t="$1" '$1 == "spectrum" && $2 > t' "$work/trace.txt" | wc -l)" -ge 3 ] && return
    sleep 0.2
  done
}
at 23; xdotool key a
frames_after "$(awk '{ printf "%.6f", $1 + 0.5 }' "$work/resumed-at.txt")"
"$sound_check" now > "$work/lost-at.txt"; pactl unload-module module-null-sink
sleep 1; xdotool key l
frames_after "$(awk '{ printf "%.6f", $1 + 1.5 }' "$work/lost-at.txt")"
xdotool key a
sleep 1; xdotool key Escape
status=124
for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
echo "$status" > "$work/status.txt"
wait
DRIVE

xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/drive.sh" "$work" "$sound_check"

fail() { echo "FAIL: $*"; echo "--- stderr"; cat "$work/stderr.txt"; exit 1; }
[ "$(cat "$work/status.txt")" = 0 ] || fail "exit code $(cat "$work/status.txt")"
# The log is silent in the show: losing the device must not print either.
[ ! -s "$work/stderr.txt" ] || fail "the show wrote to standard error"
[ "$(cut -c1 "$work/bin/file.dat" | tr -d '\n')" = "aaa$(printf '/%.0s' $(seq 1 98))ala"$'\x1b' ] ||
  fail "key log: $(cut -c1 "$work/bin/file.dat" | tr -d '\n')"
"$sound_check" verify --track "$data_dir/Belkorin-Techno-1k-tempo-116-minus 6.mp3" \
  --recording "$work/recording.raw" --receipts "$work/receipts.txt" --trace "$work/trace.txt" \
  --keys "$work/bin/file.dat" --stopped-at "$(cat "$work/stopped-at.txt")" \
  --resumed-at "$(cat "$work/resumed-at.txt")" --lost-at "$(cat "$work/lost-at.txt")" --fragment-ms 10 \
  --sink-latency-us "$(cat "$work/sink-latency.txt")"
