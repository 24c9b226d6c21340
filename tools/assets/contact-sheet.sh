#!/usr/bin/env bash
# Tiles four moments of a whole-show video into docs/contact-sheet.png for the README: the floppy
# grown by the field under the title, the smooth-life foam, a greeting imprinted into the field,
# the soft bodies. The video is a capture of the whole show from 0 s (so every field is as old as
# in the show), e.g. cd bin && ./capture --out ../out/show.mp4 --size 1280x720 --fps 30
# Use: tools/assets/contact-sheet.sh VIDEO
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
video="${1:?usage: contact-sheet.sh VIDEO (a capture of the whole show)}"

# show time of each frame, in the video's seconds, and its label
times=(100 127 227.5 256)
labels=("100 s  the floppy grown under the title" "127 s  smooth-life foam" "227.5 s  a greeting imprinted"
  "256 s  the soft bodies")

inputs=()
for t in "${times[@]}"; do inputs+=(-ss "$t" -i "$video"); done
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
label() { echo "scale=480:270,drawtext=fontfile=$font:text='$1':x=10:y=h-28:fontsize=18:fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=5"; }
ffmpeg -loglevel error -y "${inputs[@]}" \
  -filter_complex "[0:v]$(label "${labels[0]}")[a];[1:v]$(label "${labels[1]}")[b];\
[2:v]$(label "${labels[2]}")[c];[3:v]$(label "${labels[3]}")[d];\
[a][b][c][d]xstack=inputs=4:layout=0_0|w0_0|0_h0|w0_h0,split[s0][s1];[s0]palettegen=max_colors=256[p];[s1][p]paletteuse" \
  -frames:v 1 "$root/docs/contact-sheet.png"
echo "wrote $root/docs/contact-sheet.png"
