#!/usr/bin/env bash
# The floor of showing a frame at each screen size: present_floor on a bare X server (Xvfb,
# no window manager) of that size, one size after another.
# Use: bash bench/present/run_present_floor.sh [FRAMES] [SIZE...]   (sizes: 1280x720 1920x1080 3840x2160)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
floor="$root/build/bench/present/present_floor"
[ -x "$floor" ] || { echo "build present_floor first (cmake --build build --target present_floor)" >&2; exit 1; }
frames=${1:-300}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1920x1080 3840x2160)

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for size in "${sizes[@]}"; do
  [[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "SIZE is WIDTHxHEIGHT, not '$size'" >&2; exit 2; }
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.txt" &
  xvfb=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.txt" >&2; exit 1; }
  DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy "$floor" "$frames"
  kill "$xvfb"
  wait "$xvfb" 2> /dev/null || true
  xvfb=""
done
