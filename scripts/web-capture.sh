#!/bin/bash
# Renders the show's frames in the page (headless Chromium) as bin/capture renders them:
#   bash scripts/web-capture.sh --out DIR [--start S] [--run-in S] [--frames N | --duration S]
#                               [--fps N] [--size WxH] [--fields cpu]
# The same virtual clock and frame names (DIR/frame-000000.png, ...); the page must be built
# (scripts/build-web.sh). Exits non-zero with the page's problem.
set -euo pipefail
cd "$(dirname "$0")/.."
out=""
args=()
while [ $# -gt 0 ]; do
    case $1 in
    --out) out=$2; args+=("$1" "$2"); shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
done
[ -n "$out" ] || { echo "web-capture: --out DIR is needed" >&2; exit 2; }
[ -f out/web/index.html ] || { echo "web-capture: out/web/ is not built (scripts/build-web.sh)" >&2; exit 2; }
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund > /dev/null
server_log=$(mktemp)
python3 scripts/web/serve.py out/web 0 > "$server_log" &
server=$!
trap 'kill $server 2> /dev/null; rm -f "$server_log"' EXIT
# The server prints its address once it listens.
until [ -s "$server_log" ]; do
    kill -0 $server 2> /dev/null || { echo "web-capture: the page's server did not start" >&2; exit 1; }
    sleep 0.1
done
node scripts/web/capture.js "$(head -1 "$server_log")" "$out" "${args[@]}"
