#!/usr/bin/env bash
# The live show's frame rate: plays bin/show in its own window on a bare X server (Xvfb, no
# window manager, SIZE: 1280x720 unless given) with the real clock from show time 0 to SECONDS
# (unless given, the whole show: capture --print-show-length), then prints the frames per second
# of every second of show time, the minimum and median of each part of the show, the show's
# resident memory after its first second and at the end, and writes the curve as OUT_DIR/live_show.png. The frames are read from the toolkit's
# opt-in frame log (OF_FRAME_LOG). The show runs the vector code of most viewers' machines, AVX2
# (OF_SIMD_NO_AVX512=1) unless OF_SIMD_NO_AVX512=0 is given; the run names the target it ran.
# Run it on a quiet machine; a short run checks the set-up.
# Use: bash bench/live_show/run_live_show.sh [SECONDS] [OUT_DIR] [SIZE]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
size=${3:-1280x720}
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "SIZE is WIDTHxHEIGHT, not '$size'" >&2; exit 2; }
out=$(mkdir -p "${2:-$root/build/live_show}" && cd "${2:-$root/build/live_show}" && pwd)
report="$root/build/bench/live_show/live_show"
vectorTarget="$root/build/tools/vector_target/vector_target"
[ -x "$report" ] && [ -x "$vectorTarget" ] && [ -x "$root/bin/show" ] && [ -x "$root/bin/capture" ] ||
  { echo "build the show, the capture, bench/live_show and vector_target first" >&2; exit 1; }
seconds=${1:-$("$root/bin/capture" --print-show-length)}
export OF_SIMD_NO_AVX512=${OF_SIMD_NO_AVX512:-1}

work=$(mktemp -d)
xvfb="" show=""
cleanup() {
  [ -n "$show" ] && kill "$show" 2> /dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The show reads ../data and Objects/ from its working directory and may write its key log
# there: a directory of its own keeps bin/ clean.
mkdir "$work/bin"
ln -s "$root/bin/show" "$work/bin/show"
ln -s "$root/bin/Objects" "$work/bin/Objects"
ln -s "$root/data" "$work/data"

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.txt" &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.txt" >&2; exit 1; }

log="$out/frames.log"
rm -f "$log"
echo "Screen $size. Vector code: $("$vectorTarget") (OF_SIMD_NO_AVX512=$OF_SIMD_NO_AVX512)." \
  "Load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
(cd "$work/bin" && DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy OF_FRAME_LOG="$log" exec ./show) \
  > "$out/show.txt" 2>&1 &
show=$!

# Whole seconds of show time the log has reached (show time 0 at the first frame).
reached() { awk 'NR == 1 { first = $1 } END { if (NR) printf "%d\n", $1 - first; else print -1 }' "$log" 2> /dev/null || echo -1; }
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$show/status"; }
waitFor() {
  until [ "$(reached)" -ge "$1" ]; do
    kill -0 "$show" 2> /dev/null || { echo "the show ended early:" >&2; cat "$out/show.txt" >&2; exit 1; }
    sleep 0.5
  done
}
waitFor 1
rssStart=$(rss)
waitFor "$seconds"
rssEnd=$(rss)
kill -TERM "$show"
wait "$show" || true
show=""
"$report" "$log" "$out/live_show.png" --seconds "$seconds" --rss-start "$rssStart" --rss-end "$rssEnd"
