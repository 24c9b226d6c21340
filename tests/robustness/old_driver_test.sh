#!/usr/bin/env bash
# old_driver_test.sh BIN_DIR: the capture program on Mesa told to offer OpenGL 4.4 without direct
# state access, which the layer calls throughout: it must end at start-up with the layer's line
# naming what is missing (exit code 1, no frame), not abort inside the GL loader.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
set +e
(cd "$1" && MESA_GL_VERSION_OVERRIDE=4.4 MESA_EXTENSION_OVERRIDE=-GL_ARB_direct_state_access \
  ./capture --out "$work/out" --frames 1 --size 64x64 --quiet) > "$work/stdout.txt" 2> "$work/stderr.txt"
status=$?
set -e
fail() { echo "FAIL: $*"; echo "--- stderr"; cat "$work/stderr.txt"; exit 1; }
[ "$status" = 1 ] || fail "exit code $status, expected 1"
# Mesa warns first that it cannot take the extension out of its tables (it leaves it out of the list).
expected='^cannot use this OpenGL driver: OpenGL 4\.5 is needed, or 4\.1 with .*GL_ARB_direct_state_access; the driver offers "4\.4 [^"]*", without GL_ARB_direct_state_access$'
[ "$(grep -cE "$expected" "$work/stderr.txt")" = 1 ] || fail "not the line expected"
[ -z "$(ls "$work/out" 2>/dev/null)" ] || fail "frames written"
echo "says: $(tail -1 "$work/stderr.txt")"
