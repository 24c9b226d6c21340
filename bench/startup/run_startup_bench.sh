#!/usr/bin/env bash
# Launch to first frame of the capture program (capture --frames 1, 1280x720): the time until
# the first frame's PNG file exists (the frame rendered, read back and encoded) and until the
# program has exited, over several runs; then what the decoding alone costs. Given several
# capture programs (say, builds before and after a change), runs them in turn, so that they
# share the machine's load.
# Use: bash bench/startup/run_startup_bench.sh [runs] [capture program...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-7}
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$root/bin/capture")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%d / %d / %d", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
cd "$root/bin"  # the programs find Objects/ and ../data from here
declare -A firsts exits
for ((i = 0; i < runs; i++)); do
  for p in "${!programs[@]}"; do
    rm -rf "$out/frames"
    start=$(now)
    SDL_VIDEODRIVER=offscreen "${programs[$p]}" --out "$out/frames" --frames 1 --quiet 2> /dev/null &
    pid=$!
    until [ -e "$out/frames/frame-000000.png" ] || ! kill -0 "$pid" 2> /dev/null; do sleep 0.005; done
    first=$(now)
    wait "$pid"
    firsts[$p]+=" $(ms "$start" "$first")"
    exits[$p]+=" $(ms "$start" "$(now)")"
  done
done
echo
echo "| program ($runs runs each) | launch to first frame written, min / median / max ms | launch to exit |"
echo "|---|---|---|"
for p in "${!programs[@]}"; do
  # shellcheck disable=SC2086
  echo "| ${programs[$p]} | $(stats ${firsts[$p]}) | $(stats ${exits[$p]}) |"
done
echo
"$root/build/bench/startup/startup"
