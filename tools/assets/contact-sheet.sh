#!/usr/bin/env bash
# Captures four moments of the show (intro slides, title, a greeting grown into the field, the
# closing slide) with bin/capture and tiles them into docs/contact-sheet.png for the README.
# Needs a built bin/capture and the generated assets; takes several minutes on Mesa's
# software renderer. The run-ins are kept short: the field there is younger than in the show.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name, show time of the frame, seconds simulated before it
moments=(
  "intro 21 21"
  "title 88.85 3"
  "greeting 201.2 6"
  "closing 259 16.3"
)
cd "$root/bin"
for moment in "${moments[@]}"; do
  read -r name at runin <<<"$moment"
  mkdir -p "$work/$name"
  SDL_VIDEODRIVER=offscreen ./capture --out "$work/$name" --start "$at" --run-in "$runin" --frames 1 \
    --fps 30 --size 960x540 --quiet
done

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
label() { echo "scale=480:270,drawtext=fontfile=$font:text='$1':x=10:y=h-28:fontsize=18:fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=5"; }
ffmpeg -loglevel error -y \
  -i "$work/intro/frame-000000.png" -i "$work/title/frame-000000.png" \
  -i "$work/greeting/frame-000000.png" -i "$work/closing/frame-000000.png" \
  -filter_complex "[0]$(label '21 s  intro slides')[a];[1]$(label '88.85 s  title')[b];\
[2]$(label '201.2 s  greeting imprinted')[c];[3]$(label '259 s  closing slide')[d];\
[a][b][c][d]xstack=inputs=4:layout=0_0|w0_0|0_h0|w0_h0,split[s0][s1];[s0]palettegen=max_colors=256[p];[s1][p]paletteuse" \
  -frames:v 1 "$root/docs/contact-sheet.png"
echo "wrote $root/docs/contact-sheet.png"
