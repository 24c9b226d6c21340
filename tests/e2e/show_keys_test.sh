#!/usr/bin/env bash
# Starts bin/show under a virtual X server from a copy of bin/, types keys (characters, Shift,
# Ctrl+a, a keypad key, an arrow), closes it with Escape
# and checks the key log, what the keys printed and the exit code. With a third argument
# "unwritable-log" the key log cannot be opened: the keys must still act and the show run on.
set -euo pipefail
bin_dir=$1
data_dir=$2
mode=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$bin_dir/show" "$work/bin/show"
ln -s "$bin_dir/Objects" "$work/bin/Objects"
ln -s "$data_dir" "$work/data"
[ "$mode" = unwritable-log ] && mkdir "$work/bin/file.dat"

cat > "$work/drive.sh" <<'DRIVE'
set -u
cd "$1/bin"
SDL_AUDIODRIVER=dummy ./show > ../stdout.txt 2> ../stderr.txt &
pid=$!
window=$(timeout 60 xdotool search --sync --pid "$pid" | head -n 1)
xdotool windowfocus --sync "$window"
# A first key, once logged, shows that the show handles input: SDL takes in the window's focus
# before it, so a slow start (a sanitizer build) cannot see Shift held and press it twice.
xdotool key b
for _ in $(seq 1 1200); do
  { [ -d file.dat ] || [ -s file.dat ]; } && break
  sleep 0.1
done
[ -d file.dat ] && sleep 2
# plus is Shift+equal on the server's layout; KP_Home is the keypad's 7 with Num Lock off.
for key in plus slash space a Left shift ctrl+a KP_Home shift+a; do
  xdotool key --delay 100 "$key"
done
sleep 1
xdotool key Escape
status=124
for _ in $(seq 1 600); do
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
echo "$status" > ../status.txt
DRIVE

xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/drive.sh" "$work"

fail() { echo "FAIL: $*"; echo "--- stderr"; cat "$work/stderr.txt"; exit 1; }
[ "$(cat "$work/status.txt")" = 0 ] || fail "exit code $(cat "$work/status.txt")"
[ "$(cat "$work/stdout.txt")" = 2 ] || fail "'+' printed '$(cat "$work/stdout.txt")', expected 2"
if [ "$mode" = unwritable-log ]; then
  [ -z "$(ls -A "$work/bin/file.dat")" ] || fail "something was written into the key log's place"
  echo "keys acted and the show closed normally without a key log"
  exit 0
fi
keys=$(cut -c1 "$work/bin/file.dat" | tr -d '\n')
# Shift logs as 'p' (368), Ctrl as 'r' (370), the keypad's 7 as '7' (256 + '7'): the low 8 bits.
[ "$keys" = "bp+/adpra7pA"$'\x1b' ] || fail "logged keys '$keys'"
grep -qvE '^. [0-9]+\.[0-9]{6}$' "$work/bin/file.dat" && fail "malformed log line"
echo "key log and exit code as expected"
