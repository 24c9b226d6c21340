#!/usr/bin/env bash
# bad_asset_test.sh CASE BIN_DIR DATA_DIR OBJECTS_DIR FIXTURES_DIR
# Lays out a private copy of bin/ and data/, damages one asset as CASE says, renders two frames
# with the capture program and checks the outcome: the exit code, what it says (every asset that
# cannot be used, one line on standard error), and the frames it writes.
set -euo pipefail
case_name=$1
bin_dir=$2
data_dir=$3
objects_dir=$4
fixtures_dir=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin/Objects" "$work/data" "$work/out"
ln -s "$bin_dir/capture" "$work/bin/capture"
cp "$objects_dir/Objekt3.asc" "$work/bin/Objects/"
for f in "$data_dir"/*; do ln -s "$f" "$work/data/"; done

replace() { rm -f "$work/data/$1"; cat > "$work/data/$1"; }
# Flips every bit of the byte at offset $2 of data file $1.
flip_byte() {
  local file="$work/data/$1" byte
  cp --remove-destination "$(readlink -f "$file")" "$file"
  byte=$(od -An -tu1 -j "$2" -N1 "$file" | tr -d ' ')
  printf "\\$(printf %o $((byte ^ 255)))" | dd of="$file" bs=1 seek="$2" conv=notrunc status=none
}
mesh="$work/bin/Objects/Objekt3.asc"
track="Belkorin-Techno-1k-tempo-116-minus 6.mp3"
expect_exit=0
expect_stdout=""
expect_stderr=""  # an extended regular expression every line on standard error must match
expect_lines=""   # how many lines: 1 where expect_stderr is set, unless given
same_frames_as_intact=false
fields=auto
frames=2
start=200  # a greeting window: the imprint picture, both shaders' uniforms, the compositor

picture_line() { expect_stderr="^ofImage: cannot use \"\.\./data/$1\": $2; the image stays empty$"; }
shader_line() { expect_stderr="^ofShader: cannot use \"\.\./data/$1\": $2; the shader stays unlinked$"; }
track_line() { expect_stderr="^ofSoundPlayer: cannot use \"\.\./data/$track\": $1; the player stays silent$"; }
processor_line() {
  expect_stderr="^fields: \"\.\./data/$1\" is not the shader the processor path was built from; it steps the field as built$"
}
# The mesh reader's own line ($1) on standard output, the reason ($2) on standard error.
refused_mesh() { expect_exit=1; expect_stdout=$1; expect_stderr="^Objects/Objekt3\.asc: $2\$"; }
soft_bodies=250  # in the soft-body window: the bodies stepped, drawn, and checked finite by the capture

case "$case_name" in
  no_data_folder)
    rm -rf "$work/data"
    # every picture, both field shaders and the track
    expect_stderr='^(ofImage|ofSoundPlayer): cannot use "\.\./data/[^"]+": No such file or directory; the (image stays empty|player stays silent)$|^fields: "\.\./data/(GS\.cs|smooth3gol2\.cs)" is missing; the processor path steps the field as built$'
    expect_lines=32 ;;
  missing_picture) rm "$work/data/greet22h.png"; picture_line greet22h.png "No such file or directory" ;;
  empty_picture) : | replace greet22h.png; picture_line greet22h.png "the file is empty" ;;
  truncated_picture)
    head -c 200 "$data_dir/greet22h.png" | replace greet22h.png
    picture_line greet22h.png "it is cut short: chunk IDAT at byte 33 holds [0-9]+ bytes, 155 are left" ;;
  random_bytes_picture)
    head -c 60000 /dev/urandom | replace greet22h.png
    picture_line greet22h.png "not a PNG picture \(its first bytes are not PNG's signature\)" ;;
  wrong_magic_picture)
    { printf '\x89PNF'; tail -c +5 "$data_dir/greet22h.png"; } | replace greet22h.png
    picture_line greet22h.png "not a PNG picture \(its first bytes are not PNG's signature\)" ;;
  bad_crc_picture) flip_byte greet22h.png 1000; picture_line greet22h.png "chunk IDAT at byte [0-9]+ fails its CRC check" ;;
  not_a_png)
    echo "not a picture" | replace white.png
    picture_line white.png "not a PNG picture \(its first bytes are not PNG's signature\)" ;;
  too_large_picture)
    replace greet22h.png < "$fixtures_dir/toolkit/white_20000x20.png"
    picture_line greet22h.png "20000x20 is larger than the renderer's largest texture, [0-9]+x[0-9]+" ;;
  three_channel_greeting)
    ffmpeg -loglevel error -i "$data_dir/greet22h.png" -pix_fmt rgb24 "$work/rgb.png"
    replace greet22h.png < "$work/rgb.png" ;;
  broken_compute_shader)  # on the shader path
    printf '#version 430\nthis does not compile\n' | replace GS.cs; start=20; fields=gpu
    shader_line GS.cs "it does not compile: .+" ;;
  empty_compute_shader) : | replace GS.cs; start=20; fields=gpu; shader_line GS.cs "the file is empty" ;;
  missing_compute_shader) rm "$work/data/GS.cs"; start=20; fields=gpu; shader_line GS.cs "No such file or directory" ;;
  broken_smooth_life_shader)
    printf '#version 430\nvoid main() {\n' | replace smooth3gol2.cs; start=115; fields=gpu
    shader_line smooth3gol2.cs "it does not compile: .+" ;;
  broken_compute_shader_on_processor)  # not run there: the field as with the shipped file
    printf '#version 430\nthis does not compile\n' | replace GS.cs; start=20; same_frames_as_intact=true
    processor_line GS.cs ;;
  commented_compute_shader_on_processor)  # the renderer chooses the path, not the file's bytes
    { cat "$data_dir/GS.cs"; echo "// a comment"; } | replace GS.cs; start=20; same_frames_as_intact=true
    processor_line GS.cs ;;
  missing_track) rm "$work/data/$track"; start=115; track_line "No such file or directory" ;;
  empty_track) : | replace "$track"; start=115; track_line "the file is empty" ;;
  truncated_track)
    head -c 100000 "$data_dir/$track" | replace "$track"; start=115
    track_line "it is cut short: its audio ends at 4\.10 s of the 378\.00 s its Info tag gives" ;;
  corrupt_track)
    head -c 100000 /dev/urandom | replace "$track"; start=115
    track_line "(no MP3 audio in it|its audio breaks off at .+)" ;;
  missing_mesh) rm "$mesh"; refused_mesh "Unable to open Objects/Objekt3.asc file." "cannot open: No such file or directory" ;;
  mesh_is_a_fifo)  # refused before it is opened: opening would wait for a writer
    rm "$mesh"; mkfifo "$mesh"; refused_mesh "Unable to open Objects/Objekt3.asc file." "not a regular file but a FIFO" ;;
  mesh_is_a_folder)
    rm "$mesh"; mkdir "$mesh"; refused_mesh "Unable to open Objects/Objekt3.asc file." "not a regular file but a folder" ;;
  truncated_mesh)
    head -c "$(( $(stat -c %s "$mesh") / 2 ))" "$mesh" > "$work/half.asc"; mv "$work/half.asc" "$mesh"
    refused_mesh "Error with object file! " 'the file ends before face [0-9]+ of the 1280 announced \("[0-9]+:"\)' ;;
  mesh_index_out_of_range)
    sed -i -E '0,/^Face 0:/s/^Face 0:.*/Face 0: A:0 B:1 C:99999/' "$mesh"
    refused_mesh "Error with object file! " "line 649: face 0's corner \"C:99999\" is not a vertex: there are 642, numbered from 0" ;;
  mesh_beyond_reach)
    sed -i -E '0,/^Vertex 7:/s/^Vertex 7:.*/Vertex 7: X:5e9 Y:0 Z:0/' "$mesh"
    refused_mesh "Error with object file! " \
      "cannot make a soft body: vertex 7 lies more than 1e\+09 units from the origin, where a face's area overflows a float" ;;
  # Meshes the rules accept: the bodies are stepped and drawn in finite space, and nothing is said.
  flat_mesh) sed -i -E 's/Z:[^ ]+/Z:0/' "$mesh"; start=$soft_bodies ;;
  mesh_wound_the_other_way)
    sed -i -E 's/^(Face [0-9]+: +A:[0-9]+) B:([0-9]+) C:([0-9]+)/\1 B:\3 C:\2/' "$mesh"; start=$soft_bodies ;;
  mesh_without_faces) sed -i -E 's/Faces: 1280/Faces: 0/' "$mesh"; start=$soft_bodies ;;
  mesh_of_one_open_face) cp "$fixtures_dir/softbody/open_one_face.asc" "$mesh"; start=$soft_bodies ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
[ -n "$expect_lines" ] || { [ -n "$expect_stderr" ] && expect_lines=1 || expect_lines=0; }

capture() {
  (cd "$work/bin" && ./capture --out "$1" --start "$start" --run-in 0 --frames "$frames" --size 320x180 \
    --fields "$fields" --quiet)
}
set +e
capture ../out > "$work/stdout.txt" 2> "$work/stderr.txt"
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
[ "$(grep -c '' "$work/stderr.txt")" = "$expect_lines" ] || fail "not $expect_lines line(s) on standard error"
[ "$expect_lines" = 0 ] || ! grep -vqE "$expect_stderr" "$work/stderr.txt" || fail "a line on standard error is not the one expected"
if $same_frames_as_intact; then
  rm "$work/data/GS.cs"; ln -s "$data_dir/GS.cs" "$work/data/GS.cs"
  capture ../intact > /dev/null 2>&1 || fail "the intact capture failed"
  for f in "$work/intact"/*; do cmp -s "$f" "$work/out/$(basename "$f")" || fail "$(basename "$f") differs from the intact run's"; done
fi
sed "s/^/  says: /" "$work/stderr.txt"
echo "$case_name: as expected"
