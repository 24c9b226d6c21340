#!/usr/bin/env bash
# Frames per second of a capture at 1280x720 and 1920x1080 for a stretch of each phase of the
# show, to PNG files and to an MP4, and where each frame's time goes, as a Markdown table.
# Times are wall-clock milliseconds per frame; the CPU columns add up all threads.
# Use: bash bench/capture/run_capture_bench.sh [path/to/bench/capture] [frames per stretch]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=$(realpath "${1:-$root/build/bench/capture/capture}")
frames=${2:-30}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

stretches=("first reaction-diffusion:60" "smooth-life:115" "second reaction-diffusion:200" "soft bodies:250")

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo
echo "| size | phase (from s) | output | fps | update ms | draw ms | read-back ms | waiting for the writer ms | CPU ms | ffmpeg CPU ms |"
echo "|---|---|---|---|---|---|---|---|---|---|"
cd "$root/bin"
for size in 1280x720 1920x1080; do
  for stretch in "${stretches[@]}"; do
    phase=${stretch%%:*}
    start=${stretch##*:}
    for output in png mp4; do
      target="$out/frames"
      [ "$output" = mp4 ] && target="$out/bench.mp4"
      read -r _ fps _ update _ draw _ readback _ encode _ flush _ cpu _ ffmpeg_cpu < <(
        SDL_VIDEODRIVER=offscreen "$bench" --out "$target" --start "$start" --run-in 0 \
          --frames "$frames" --size "$size")
      # The writer's and ffmpeg's last frames are written after the loop: spread that over the frames.
      encode=$(awk -v e="$encode" -v f="$flush" -v n="$frames" 'BEGIN { printf "%.1f", e + f / n }')
      echo "| $size | $phase ($start) | $output | $fps | $update | $draw | $readback | $encode | $cpu | $ffmpeg_cpu |"
      rm -rf "$out/frames" "$out/bench.mp4"
    done
  done
done
