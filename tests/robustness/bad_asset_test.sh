#!/usr/bin/env bash
# bad_asset_test.sh CASE BIN_DIR DATA_DIR OBJECTS_DIR
# Lays out a private copy of bin/ and data/, damages one asset as CASE says, renders two frames
# with the capture program and checks the outcome.
set -euo pipefail
case_name=$1
bin_dir=$2
data_dir=$3
objects_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin/Objects" "$work/data" "$work/out"
ln -s "$bin_dir/capture" "$work/bin/capture"
cp "$objects_dir/Objekt3.asc" "$work/bin/Objects/"
for f in "$data_dir"/*; do ln -s "$f" "$work/data/"; done

replace() { rm -f "$work/data/$1"; cat > "$work/data/$1"; }
mesh="$work/bin/Objects/Objekt3.asc"
expect_exit=0
expect_stdout=""
frames=2
start=200  # a greeting window: the imprint picture, both shaders' uniforms, the compositor

case "$case_name" in
  no_data_folder) rm -rf "$work/data" ;;
  missing_picture) rm "$work/data/greet22h.png" ;;
  truncated_picture) head -c 200 "$data_dir/greet22h.png" | replace greet22h.png ;;
  not_a_png) echo "not a picture" | replace white.png ;;
  three_channel_greeting)
    ffmpeg -loglevel error -i "$data_dir/greet22h.png" -pix_fmt rgb24 "$work/rgb.png"
    replace greet22h.png < "$work/rgb.png" ;;
  broken_compute_shader) printf '#version 430\nthis does not compile\n' | replace GS.cs; start=20 ;;
  missing_track) rm "$work/data/Belkorin-Techno-1k-tempo-116-minus 6.mp3"; start=115 ;;
  corrupt_track) head -c 100000 /dev/urandom | replace "Belkorin-Techno-1k-tempo-116-minus 6.mp3"; start=115 ;;
  missing_mesh) rm "$mesh"; expect_exit=1; expect_stdout="Unable to open Objects/Objekt3.asc file." ;;
  truncated_mesh)
    head -c "$(( $(stat -c %s "$mesh") / 2 ))" "$mesh" > "$work/half.asc"; mv "$work/half.asc" "$mesh"
    expect_exit=1; expect_stdout="Error with object file! " ;;
  mesh_index_out_of_range)
    sed -i -E '0,/^Face 0:/s/^Face 0:.*/Face 0: A:0 B:1 C:99999/' "$mesh"
    expect_exit=1; expect_stdout="Error with object file! " ;;
  flat_mesh)  # read without fault, but a body with no inside
    sed -i -E 's/Z:[^ ]+/Z:0/' "$mesh"
    expect_exit=1; expect_stdout="Objects/Objekt3.asc cannot make a soft body: its faces enclose no volume." ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac

cd "$work/bin"
set +e
./capture --out ../out --start "$start" --run-in 0 --frames "$frames" --size 320x180 --quiet \
  > "$work/stdout.txt" 2> "$work/stderr.txt"
status=$?
set -e

fail() { echo "FAIL ($case_name): $*"; echo "--- stdout"; cat "$work/stdout.txt"; echo "--- stderr"; cat "$work/stderr.txt"; exit 1; }
[ "$status" = "$expect_exit" ] || fail "exit code $status, expected $expect_exit"
if [ -n "$expect_stdout" ]; then
  [ "$(cat "$work/stdout.txt")" = "$expect_stdout" ] || fail "unexpected output"
  [ -z "$(ls "$work/out")" ] || fail "frames written although the mesh failed"
else
  [ "$(ls "$work/out" | wc -l)" = "$frames" ] || fail "not every frame was written"
  [ ! -s "$work/stdout.txt" ] || fail "the show printed something"
fi
echo "$case_name: as expected"
