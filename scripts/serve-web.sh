#!/bin/bash
# Serves out/web/ (scripts/build-web.sh) on 127.0.0.1 with the headers that make the page
# cross-origin isolated, which its threads need, and prints the address. PORT=8000 by default;
# PORT=0 takes any free port.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/web/serve.py out/web "${PORT:-8000}"
