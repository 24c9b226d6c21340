#!/usr/bin/env bash
# Starts bin/show on a virtual X server of the given size, with no window manager or under the
# named one, grabs the whole screen while the intro slides stand (from 22 s of show time) and
# checks the window's place and what the screen shows there (the letterbox bars, the field, the
# slides). The grab's show time is bracketed by marker keys in the key log: 'b' and 'c' logged in
# two frames before the grab, 'e' after it. The grab is kept as screen-SIZE[-WM].png here.
#   show_screen_test.sh BIN_DIR DATA_DIR SCREEN_CHECK WIDTHxHEIGHT [WINDOW_MANAGER]
set -euo pipefail
bin_dir=$1
data_dir=$2
checker=$3
size=$4
wm=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$bin_dir/show" "$work/bin/show"
ln -s "$bin_dir/Objects" "$work/bin/Objects"
ln -s "$data_dir" "$work/data"

cat > "$work/drive.sh" <<'DRIVE'
set -u
cd "$1/bin"
size=$2
wm=$3
if [ -n "$wm" ]; then
  "$wm" > ../wm.txt 2>&1 &
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && touch ../wm-ready
fi
SDL_AUDIODRIVER=dummy ./show > ../stdout.txt 2> ../stderr.txt &
pid=$!
window=$(timeout 60 xdotool search --sync --pid "$pid" | head -n 1)
xdotool windowfocus --sync "$window"
# A key's line appears in the log at the start of the first frame after the press.
press() {
  xdotool key "$1"
  for _ in $(seq 1 600); do
    grep -q "^$1 " file.dat 2>/dev/null && return 0
    sleep 0.1
  done
  echo "key $1 never reached the log" >> ../drive.txt
  return 1
}
press m
now=$(awk '$1 == "m" { print $2 }' file.dat)
sleep "$(awk -v now="$now" 'BEGIN { w = 22 - now; print (w > 0 ? w : 0) }')"
xwininfo -id "$window" > ../window.txt
# Once 'c' is logged, the frame that logged 'b' is on the screen or behind it.
press b && press c
ffmpeg -loglevel error -f x11grab -video_size "$size" -i "$DISPLAY" -frames:v 1 ../screen.png
press e
xdotool key Escape
status=124
for _ in $(seq 1 600); do
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
echo "$status" > ../status.txt
DRIVE

xvfb-run -a -s "-screen 0 ${size}x24" bash "$work/drive.sh" "$work" "$size" "$wm"

fail() { echo "FAIL: $*"; cat "$work/drive.txt" 2>/dev/null; echo "--- stderr"; cat "$work/stderr.txt"; exit 1; }
[ -z "$wm" ] || [ -f "$work/wm-ready" ] || fail "$wm did not start"
[ "$(cat "$work/status.txt")" = 0 ] || fail "exit code $(cat "$work/status.txt")"
[ -f "$work/screen.png" ] || fail "no screen grab"
cp "$work/screen.png" "screen-$size${wm:+-$wm}.png"
width=${size%x*}
height=${size#*x}
geometry=$(awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
  /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print w "x" h "+" x "+" y }' "$work/window.txt")
wrong=
[ "$geometry" = "${width}x${height}+0+0" ] || wrong="the window is $geometry on a $size screen; "
marker() { awk -v key="$1" '$1 == key { print $2 }' "$work/bin/file.dat"; }
"$checker" "$work/screen.png" "$data_dir/21.png" "$data_dir/22.png" "$(marker b)" "$(marker e)" ||
  wrong+="the screen at $size${wm:+ under $wm} is not what the show draws there"
[ -z "$wrong" ] || fail "$wrong"
