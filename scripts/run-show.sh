#!/usr/bin/env bash
# Installs what is missing, builds the show and starts it. Without a display it renders the
# whole show to out/show.mp4 instead (1280x720, with the music).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./show
fi
echo "No display here: rendering the whole show to out/show.mp4 instead (1280x720)." >&2
mkdir -p ../out
SDL_VIDEODRIVER=offscreen exec ./capture --out ../out/show.mp4 --size 1280x720
