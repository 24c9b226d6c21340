#!/bin/bash
# The page's tests (tests/web/): its frames against bin/capture's, then the page as a viewer
# meets it in headless Chromium. Builds the page first when out/web/ is missing, and
# bin/capture with the frame comparison. Exits non-zero when a test fails.
set -uo pipefail
cd "$(dirname "$0")/.."
[ -f out/web/index.html ] || bash scripts/build-web.sh || exit 1
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund > /dev/null || exit 1
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null || exit 1
cmake --build build -j"${JOBS:-4}" --target capture web_frame_compare > /dev/null || exit 1
failed=0
echo "== the page's frames against bin/capture's"
bash tests/web/capture_test.sh || failed=1
echo "== the page as a viewer meets it"
node tests/web/page_test.js || failed=1
[ "$failed" = 0 ] && echo "web tests passed" || echo "web tests FAILED"
exit "$failed"
