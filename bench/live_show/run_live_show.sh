#!/usr/bin/env bash
# The live show's frame rate: plays bin/show in its own window on a bare X server (Xvfb, no
# window manager, SIZE: 1280x720 unless given) with the real clock from show time 0 to SECONDS
# (unless given, the whole show: capture --print-show-length), then prints the frames per second
# of every second of show time, the minimum and median of each part of the show, the show's
# resident memory after its first second, its least and most over the show and at the end, and
# writes the curve as OUT_DIR/live_show.png. The frames are read from the toolkit's opt-in frame
# log (OF_FRAME_LOG), kept as OUT_DIR/frames.log, and their count each second as
# OUT_DIR/per_second.txt; the memory, one sample a second of show time, as OUT_DIR/rss.txt. The show runs the vector code of most viewers' machines, AVX2
# (OF_SIMD_NO_AVX512=1) unless OF_SIMD_NO_AVX512=0 is given; the run names the target it ran.
# CORES=A,B pins Xvfb and the show to those cores (the script's own polling stays off them);
# SHOW_ROOT=DIR plays another checkout's bin/show and data/ (built without the benchmarks, say),
# measured by this checkout's report.
# Run it on a quiet machine; a short run checks the set-up.
# Use: [CORES=A,B] [SHOW_ROOT=DIR] bash bench/live_show/run_live_show.sh [SECONDS] [OUT_DIR] [SIZE]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
size=${3:-1280x720}
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "SIZE is WIDTHxHEIGHT, not '$size'" >&2; exit 2; }
out=$(mkdir -p "${2:-$root/build/live_show}" && cd "${2:-$root/build/live_show}" && pwd)
report="$root/build/bench/live_show/live_show"
vectorTarget="$root/build/tools/vector_target/vector_target"
[ -x "$report" ] && [ -x "$vectorTarget" ] && [ -x "$root/bin/show" ] && [ -x "$root/bin/capture" ] ||
  { echo "build the show, the capture, bench/live_show and vector_target first" >&2; exit 1; }
showRoot=$(cd "${SHOW_ROOT:-$root}" && pwd)
[ -x "$showRoot/bin/show" ] && [ -d "$showRoot/data" ] || { echo "no bin/show and data/ in $showRoot" >&2; exit 1; }
# The target named is the one the show's own build dispatches to, where that build has the tool.
[ -x "$showRoot/build/tools/vector_target/vector_target" ] && vectorTarget="$showRoot/build/tools/vector_target/vector_target"
pin=()
if [ -n "${CORES:-}" ]; then
  [[ $CORES =~ ^[0-9]+(,[0-9]+)*$ ]] || { echo "CORES is a list like 2,3, not '$CORES'" >&2; exit 2; }
  pin=(taskset -c "$CORES")
fi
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
ln -s "$showRoot/bin/show" "$work/bin/show"
ln -s "$showRoot/bin/Objects" "$work/bin/Objects"
ln -s "$showRoot/data" "$work/data"

"${pin[@]}" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.txt" &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.txt" >&2; exit 1; }

log="$out/frames.log"
rm -f "$log"
rssLog="$out/rss.txt"
: > "$rssLog"
echo "Show: $showRoot ($(git -C "$showRoot" log -1 --format=%h 2> /dev/null || echo "not a checkout")). Screen $size." \
  "Cores: ${CORES:-any}. Vector code: $("$vectorTarget") (OF_SIMD_NO_AVX512=$OF_SIMD_NO_AVX512)." \
  "Load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
(cd "$work/bin" && DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy OF_FRAME_LOG="$log" exec "${pin[@]}" ./show) \
  > "$out/show.txt" 2>&1 &
show=$!

# Whole seconds of show time the log has reached (show time 0 at the first frame): its first
# and last lines only, so the polling costs next to nothing however long the log.
reached() {
  local first
  first=$(head -n 1 "$log" 2> /dev/null | cut -d' ' -f1)
  [ -n "$first" ] || { echo -1; return; }
  tail -n 1 "$log" | awk -v first="$first" '{ printf "%d\n", $1 - first }'
}
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$show/status"; }
# Waits for show time $1, noting the memory once a second of show time on the way.
noted=-1
waitFor() {
  local now
  while now=$(reached) && [ "$now" -lt "$1" ]; do
    kill -0 "$show" 2> /dev/null || { echo "the show ended early:" >&2; cat "$out/show.txt" >&2; exit 1; }
    if [ "$now" -gt "$noted" ]; then
      echo "$now $(rss)" >> "$rssLog"
      noted=$now
    fi
    sleep 0.5
  done
}
waitFor 1
rssStart=$(rss)
waitFor "$seconds"
rssEnd=$(rss)
echo "$seconds $rssEnd" >> "$rssLog"
kill -TERM "$show"
wait "$show" || true
show=""
"$report" "$log" "$out/live_show.png" --seconds "$seconds" --rss-start "$rssStart" --rss-end "$rssEnd" \
  --per-second "$out/per_second.txt" --parts "$out/parts.txt"
awk 'NR == 1 || $2 < least { least = $2 } NR == 1 || $2 > most { most = $2 }
     END { printf "Resident memory over the show (one sample a second): least %.1f MB, most %.1f MB\n", least / 1024, most / 1024 }' "$rssLog"
