#!/usr/bin/env bash
# Compares x264 presets and quality settings on lossless frames of the show: for each setting,
# the encoder's processor and wall time, the file's size, and PSNR and SSIM against the frames
# (both in the video's 4:2:0 colours, so that only the encoder's loss counts), as a Markdown
# table. The frames are decoded once beforehand, so the times are the encoder's own.
# Samples: one folder of PNG frames each, from bin/, e.g. for 2 s at 150 s
#   ./capture --out SAMPLES/150 --start 150 --run-in 8 --frames 120 --size 1280x720 --fields cpu
# Use: bash bench/capture/encoder_settings.sh SAMPLES [preset:quality ...]
set -euo pipefail
samples=$1
shift
settings=("$@")
[ ${#settings[@]} -gt 0 ] || settings=(medium:18 fast:18 faster:18 veryfast:18 veryfast:17 veryfast:16 superfast:18
                                       superfast:16 ultrafast:18 ultrafast:15)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first=$(ls -d "$samples"/*/ | head -1)
size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$first/frame-000000.png")
for folder in "$samples"/*/; do
  ffmpeg -hide_banner -v error -framerate 60 -i "$folder/frame-%06d.png" -f rawvideo -pix_fmt rgb24 -
done > "$work/frames.rgb"
raw=(-f rawvideo -pix_fmt rgb24 -video_size "$size" -framerate 60 -i "$work/frames.rgb")
frames=$(( $(stat -c %s "$work/frames.rgb") / 3 / ${size%x*} / ${size#*x} ))

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $frames frames of $size from $(ls -d "$samples"/*/ | wc -l) samples"
echo
echo "| preset | quality | processor s | wall s | size MB | PSNR dB | SSIM |"
echo "|---|---|---|---|---|---|---|"
for setting in "${settings[@]}"; do
  preset=${setting%:*}
  quality=${setting#*:}
  /usr/bin/time -f "%U %S %e" -o "$work/time" ffmpeg -hide_banner -v error -y "${raw[@]}" \
    -c:v libx264 -preset "$preset" -crf "$quality" -pix_fmt yuv420p -f mp4 "$work/video.mp4"
  read -r user system wall < "$work/time"
  compare() {
    ffmpeg -hide_banner -nostdin -i "$work/video.mp4" "${raw[@]}" \
      -lavfi "[1:v]format=yuv420p[reference];[0:v][reference]$1" -f null - 2>&1
  }
  psnr=$(compare psnr | sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p')
  ssim=$(compare ssim | sed -n 's/.*SSIM.* All:\([0-9.]*\).*/\1/p')
  megabytes=$(awk -v b="$(stat -c %s "$work/video.mp4")" 'BEGIN { printf "%.2f", b / 1e6 }')
  processor=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.1f", u + s }')
  echo "| $preset | $quality | $processor | $wall | $megabytes | $psnr | $ssim |"
done
