#!/usr/bin/env bash
# Starts bin/show on a virtual X server of the given size, with no window manager or under
# openbox, moves the show clock on to the smooth-life part's turned field (120 s) with '/',
# stops the show (SIGSTOP), grabs the screen and holds the turned field's edge against the
# black outside against the capture's frames at the show time of the frame on screen: four
# samples in the live window, as in the capture. Skips (77) without a virtual X server.
# - The frame on screen: in the frame log (OF_FRAME_LOG), the stop is the one long frame or
#   gap after the grab's; the frame that ended before it, or the long one itself where the
#   stop came during its buffer swap.
# - Its show time: its begin on the layer's clock less the show clock's zero. The zero is a
#   key's time on the layer's clock (OF_TRACE) less its show time in the key log; the trace
#   reads the clock a file write before the show does, so the zero is late by that write and
#   the frame's show time at most that much early. The captures (no run-in: the edge does not
#   depend on the run) try the show times of a float from the estimate back over that span,
#   the tightest of several presses.
# The grab is kept as edges-SIZE[-openbox].png here.
#   show_edges_test.sh BIN_DIR DATA_DIR EDGE_CHECK WIDTHxHEIGHT [openbox]
set -euo pipefail
bin_dir=$1
data_dir=$2
checker=$3
size=$4
wm=${5:-}
for tool in Xvfb xdotool xwininfo xdpyinfo ffmpeg; do
  command -v "$tool" > /dev/null || { echo "SKIP: no $tool"; exit 77; }
done
[ "$wm" != openbox ] || command -v openbox > /dev/null || { echo "SKIP: no openbox"; exit 77; }
source "$(dirname "$0")/session.sh"
new_session "$bin_dir" "$data_dir"
ln -s "$bin_dir/capture" "$work/bin/capture"

start_x_server "$size"
case "$wm" in
  "") ;;
  openbox) start_openbox ;;
  *) fail "no way to start window manager $wm" ;;
esac
start_show SDL_AUDIODRIVER=dummy OF_TRACE="$work/trace.txt" OF_FRAME_LOG="$work/frames.txt"
# The turn of the smooth-life part from 110 s: 1.25 degrees a second, black around the field.
target=120
press m
now=$(logged_time m)
while awk -v now="$now" -v to="$((target - 1))" 'BEGIN { exit !(now < to) }'; do
  press slash /
  now=$(awk -v t="$(logged_time /)" 'BEGIN { print t + 1 }')
done
for _ in 1 2 3 4 5; do press m; done
# The trace and the key log hold the same keys in the same order; '/' moves the zero after
# its line, so only the keys after the last one count.
zero=$(paste -d ' ' <(awk '$1 == "key"' "$work/trace.txt") "$work/bin/file.dat" |
  awk '$5 == "/" { best = "" } $5 == "m" { z = $3 - $6; if (best == "" || z > best) best = z }
    END { printf "%.6f", best }')
past() { [ -s "$work/frames.txt" ] && awk -v z="$zero" -v t="$target" 'END { exit !($1 - z >= t) }' "$work/frames.txt"; }
wait_for "the frame log past $target s" past
logged_before=$(wc -l < "$work/frames.txt")
kill -STOP "$show_pid"
wait_for "the show to stop" stopped "$show_pid"
ffmpeg -loglevel error -f x11grab -video_size "$size" -i "$DISPLAY" -frames:v 1 "$work/screen.png"
kill -CONT "$show_pid"
# Frames go to the log a second at a time: two flushes on, the stop is in it.
flushed_past_stop() { [ "$(awk 'END { print int($1) }' "$work/frames.txt")" -ge "$(($(
  awk -v n="$logged_before" 'NR == n { print int($1) }' "$work/frames.txt") + 2))" ]; }
wait_for "the frame log after the stop" flushed_past_stop
close_show
[ "$show_status" = 0 ] || fail "exit code $show_status"
[ -f "$work/screen.png" ] || fail "no screen grab"
cp "$work/screen.png" "edges-$size${wm:+-$wm}.png"

# The frames that can be on screen: before the longest stretch after the grab's last logged
# frame, its frame too where that stretch is a frame's own work.
read -r -a on_screen <<< "$(awk -v n="$logged_before" 'NR >= n {
    begin[NR] = $1; end[NR] = $1 + $2
    if ($2 > longest) { longest = $2; at = NR; within = 1 }
    if (NR > n && $1 - end[NR - 1] > longest) { longest = $1 - end[NR - 1]; at = NR - 1; within = 0 } }
  END { if (within) print begin[at - 1], begin[at]; else print begin[at] }' "$work/frames.txt")"
# The zero is late by one file write of the trace (tens of microseconds): allow 0.2 ms.
span=0.0002
for begin in "${on_screen[@]}"; do
  for t in $("$checker" times "$begin" "$zero" "$span"); do
    (cd "$work/bin" && ./capture --out "$work/frame-$t/" --start "$t" --run-in 0 --frames 1 --size "$size" --quiet) ||
      fail "capture at $t s"
    verdict=0
    "$checker" "$work/screen.png" 1 "$work/frame-$t/frame-000000.png" || verdict=$?
    case $verdict in
      0) echo "the screen's edge is the capture's at $t s" && exit 0 ;;
      1) ;;
      *) fail "the screen's edge at $size${wm:+ under $wm} is not drawn with four samples" ;;
    esac
  done
done
fail "the screen's edge at $size${wm:+ under $wm} is not the capture's at any show time the logs allow (frames ${on_screen[*]}, zero $zero)"
