#!/usr/bin/env bash
# Starts bin/show under a virtual X server from a copy of bin/, types keys (characters, Shift,
# Ctrl+a, a keypad key, an arrow), closes it with Escape
# and checks the key log, what the keys printed and the exit code. With a third argument
# "unwritable-log" the key log cannot be opened: the keys must still act, the show run on and
# say so once.
set -euo pipefail
bin_dir=$1
data_dir=$2
mode=${3:-}
source "$(dirname "$0")/session.sh"
new_session "$bin_dir" "$data_dir"
[ "$mode" = unwritable-log ] && mkdir "$work/bin/file.dat"

start_x_server 1280x720
start_show SDL_AUDIODRIVER=dummy OF_TRACE="$work/trace.txt"
# A first key, once traced, shows that the show handles input: SDL takes in the window's focus
# before it, so a slow start (a sanitizer build) cannot see Shift held and press it twice.
# The trace has it whether or not the key log can be written.
xdotool key b
wait_for "the show to take its first key" grep -qs "^key .* 98$" "$work/trace.txt"
# plus is Shift+equal on the server's layout; KP_Home is the keypad's 7 with Num Lock off.
for key in plus slash space a Left shift ctrl+a KP_Home shift+a; do
  xdotool key --delay 100 "$key"
done
# The last key's code (Shift+a types 'A'), traced just before the show acts on it.
wait_for "the show to take the last key" grep -qs "^key .* 65$" "$work/trace.txt"
close_show

[ "$show_status" = 0 ] || fail "exit code $show_status"
[ "$(cat "$work/stdout.txt")" = 2 ] || fail "'+' printed '$(cat "$work/stdout.txt")', expected 2"
if [ "$mode" = unwritable-log ]; then
  [ -z "$(ls -A "$work/bin/file.dat")" ] || fail "something was written into the key log's place"
  said=$(grep -c "key log" "$work/stderr.txt" || true)
  [ "$said" = 1 ] || fail "the lost key log said $said times, expected once"
  grep -qx "cannot write the key log file.dat: Is a directory; the keys go on acting, unlogged" "$work/stderr.txt" ||
    fail "the lost key log not named with its reason"
  echo "keys acted and the show closed normally without a key log"
  exit 0
fi
keys=$(cut -c1 "$work/bin/file.dat" | tr -d '\n')
# Shift logs as 'p' (368), Ctrl as 'r' (370), the keypad's 7 as '7' (256 + '7'): the low 8 bits.
[ "$keys" = "bp+/adpra7pA"$'\x1b' ] || fail "logged keys '$keys'"
grep -qvE '^. [0-9]+\.[0-9]{6}$' "$work/bin/file.dat" && fail "malformed log line"
echo "key log and exit code as expected"
