#!/usr/bin/env bash
# Installs the Debian packages the show, its tools and its tests need; quick when all are there.
# Only these: nothing here needs the packages they recommend.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libmpg123-dev libkissfft-dev libstb-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 mesa-vulkan-drivers
  libcairo2-dev libmp3lame-dev fonts-dejavu-core
  libhwy-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils openbox ffmpeg
  pulseaudio pulseaudio-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
