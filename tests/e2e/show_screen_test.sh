#!/usr/bin/env bash
# Starts bin/show on a virtual X server of the given size, with no window manager or under
# openbox, moves the show clock on to the intro slides (22 s) with '/', grabs the whole screen
# while they stand and checks the window's place and what the screen shows there (the
# letterbox bars, the field, the slides). The grab's show time is bracketed by marker keys in
# the key log: 'b' and 'c' logged in two frames before the grab, 'e' after it. The show is
# stopped (SIGSTOP) while the grab is taken, so the grab's own time, long on a loaded machine,
# does not carry the show past the slides; the time it stood still comes off 'e's time. The grab
# is kept as screen-SIZE[-openbox].png here.
#   show_screen_test.sh BIN_DIR DATA_DIR SCREEN_CHECK WIDTHxHEIGHT [openbox]
set -euo pipefail
bin_dir=$1
data_dir=$2
checker=$3
size=$4
wm=${5:-}
source "$(dirname "$0")/session.sh"
new_session "$bin_dir" "$data_dir"

start_x_server "$size"
case "$wm" in
  "") ;;
  openbox) start_openbox ;;
  *) fail "no way to start window manager $wm" ;;
esac
start_show SDL_AUDIODRIVER=dummy
# Each '/' moves the show clock a second on (its line logs the time before); the intro slides
# stand from 22 s to 33 s.
press m
now=$(logged_time m)
while awk -v now="$now" 'BEGIN { exit !(now < 22) }'; do
  press slash /
  now=$(awk -v t="$(logged_time /)" 'BEGIN { print t + 1 }')
done
xwininfo -id "$show_window" > "$work/window.txt"
# Once 'c' is logged, the frame that logged 'b' is on the screen or behind it.
press b
press c
kill -STOP "$show_pid"
wait_for "the show to stop" stopped "$show_pid"
stopped_at=$(date +%s.%N)
ffmpeg -loglevel error -f x11grab -video_size "$size" -i "$DISPLAY" -frames:v 1 "$work/screen.png"
resumed_at=$(date +%s.%N)
kill -CONT "$show_pid"
press e
close_show
# The show clock ran on while the show stood still: at least this long.
latest=$(awk -v e="$(logged_time e)" -v s="$stopped_at" -v r="$resumed_at" 'BEGIN { printf "%.6f", e - (r - s) }')

[ "$show_status" = 0 ] || fail "exit code $show_status"
[ -f "$work/screen.png" ] || fail "no screen grab"
cp "$work/screen.png" "screen-$size${wm:+-$wm}.png"
width=${size%x*}
height=${size#*x}
geometry=$(awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
  /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print w "x" h "+" x "+" y }' "$work/window.txt")
wrong=
[ "$geometry" = "${width}x${height}+0+0" ] || wrong="the window is $geometry on a $size screen; "
"$checker" "$work/screen.png" "$data_dir/21.png" "$data_dir/22.png" "$(logged_time b)" "$latest" ||
  wrong+="the screen at $size${wm:+ under $wm} is not what the show draws there"
[ -z "$wrong" ] || fail "$wrong"
