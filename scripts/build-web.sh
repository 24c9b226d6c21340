#!/bin/bash
# Builds the show's browser page into out/web/ (index.html, show.js, show.wasm, show.data and
# the track beside it); installs what is missing first (Debian's emscripten and chromium, the
# npm packages of package-lock.json). Serve it with scripts/serve-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/out/web-build
out=$root/out/web
export NODE_PATH=/usr/share/nodejs  # emscripten's tools find their node modules there

missing=()
command -v emcc > /dev/null || missing+=(emscripten)
command -v chromium > /dev/null || missing+=(chromium)
command -v cmake > /dev/null || missing+=(cmake)
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund

# The pictures and the track as the desktop build makes them.
track=$(sed -n 's/.*showTrackPath = "\(.*\)";/\1/p' src/show_assets.h)
if [ ! -f "$track" ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build build -j"${JOBS:-4}" --target show_assets
fi

bash scripts/web/fetch-sources.sh "$work/src"
mpg123_source=$(echo "$work"/src/mpg123-*/)
if [ ! -f "$work/mpg123/src/libmpg123/libmpg123.a" ]; then
    # emscripten's check of off_t's and long's widths fails under this port; they are 8 and 4.
    # Linked into a program with threads, it is compiled for shared memory too.
    emcmake cmake -S "$mpg123_source/ports/cmake" -B "$work/mpg123" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS=-pthread \
        -DCMAKE_PROJECT_INCLUDE="$root/cmake/web_mpg123_includes.cmake" \
        -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_LONG=TRUE -DSIZEOF_LONG=4 \
        -DBUILD_LIBOUT123=OFF -DBUILD_PROGRAMS=OFF -DBUILD_SHARED_LIBS=OFF -DCPU=generic_fpu \
        -DNO_FEATURE_REPORT=ON > "$work/mpg123-configure.log"
    cmake --build "$work/mpg123" -j"${JOBS:-4}" --target libmpg123 > "$work/mpg123-build.log"
fi

# The preloaded data: the pictures and shaders as /data, the mesh as /bin/Objects (the programs
# run from bin/). The track is fetched beside it.
staging=$work/data
rm -rf "$staging" && mkdir -p "$staging/data" "$staging/bin"
find data -maxdepth 1 -type f ! -name '*.mp3' -exec cp {} "$staging/data/" \;
cp -r data/Objects "$staging/bin/Objects"
emcmake cmake -S . -B "$work/show" -DCMAKE_BUILD_TYPE=Release -DSHOW_WEB_SOURCES="$work/src" \
    -DSHOW_WEB_MPG123="$work/mpg123" -DSHOW_WEB_DATA="$staging" > /dev/null
cmake --build "$work/show" -j"${JOBS:-4}" --target show

rm -rf "$out" && mkdir -p "$out"
cp "$work"/show/src/show.{js,wasm,worker.js,data} "$out/"
cp "$track" "$out/track.mp3"
# The page offers the key log, which the show writes in its folder, under the show's own name.
key_log=$(sed -n 's/.*keyLogPath = "\(.*\)";/\1/p' src/operator_keys.h)
sed -e "s|@TRACK_PATH@|/$track|" -e "s|@KEY_LOG_PATH@|$key_log|" web/index.html > "$out/index.html"
echo "out/web: $(du -sh "$out" | cut -f1) ($(ls "$out" | tr '\n' ' '))"
