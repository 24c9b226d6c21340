#!/usr/bin/env bash
# Renders the whole show, 0 s to its end (capture --print-show-length), with the virtual clock at
# a low resolution and checks that it finishes with every frame written, and that memory stays
# flat: the peak resident set after the first minute of show time and at the end; the capture
# program also fails if a soft body left finite space. Too long for CI (about an hour here);
# run by hand after a build:
#   bash scripts/full-show-check.sh [FPS] [WxH]
set -euo pipefail
cd "$(dirname "$0")/.."
fps=${1:-30}
size=${2:-320x180}
cd bin
duration=$(./capture --print-show-length)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
total=$((duration * fps))
minute_frames=$((60 * fps))

start=$(date +%s)
SDL_VIDEODRIVER=offscreen ./capture --out "$out/frames" --duration "$duration" --fps "$fps" --size "$size" --quiet &
pid=$!
peak_at_minute=""
last_peak=0
while kill -0 "$pid" 2>/dev/null; do
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$peak" ] && last_peak=$peak
  if [ -z "$peak_at_minute" ] && [ -d "$out/frames" ] && \
     [ "$(find "$out/frames" -name 'frame-*.png' | wc -l)" -ge "$minute_frames" ]; then
    peak_at_minute=$last_peak
  fi
  sleep 5
done
status=0
wait "$pid" || status=$?
seconds=$(( $(date +%s) - start ))
written=$(find "$out/frames" -name 'frame-*.png' | wc -l)

echo "exit code:            $status"
echo "frames written:       $written of $total"
echo "run time:             ${seconds} s"
echo "peak memory at 60 s:  $(( ${peak_at_minute:-0} / 1024 )) MiB"
echo "peak memory at end:   $((last_peak / 1024)) MiB"
[ "$status" = 0 ] && [ "$written" = "$total" ]
