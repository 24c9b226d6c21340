#!/bin/bash
# The page's frames against bin/capture's at the same moments (one second of run-in, 1280x720,
# the fields on the processor): within 2 levels on 99.9 % of the pixels, the byte-identical
# pixels said. Needs bin/capture, bin/web_frame_compare and out/web/ (scripts/test-web.sh).
set -uo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
options=(--run-in 1 --frames 1 --size 1280x720 --fields cpu)
failed=0
for start in 20 60 100 150 200; do
    if ! (cd bin && ./capture --out "$work/native-$start" --start "$start" "${options[@]}" --quiet); then
        echo "FAIL: bin/capture at $start s"; failed=1; continue
    fi
    if ! bash scripts/web-capture.sh --out "$work/page-$start" --start "$start" "${options[@]}" > "$work/page.log" 2>&1; then
        echo "FAIL: the page's capture at $start s: $(tail -1 "$work/page.log")"; failed=1; continue
    fi
    echo -n "$start s: "
    bin/web_frame_compare "$work/page-$start/frame-000000.png" "$work/native-$start/frame-000000.png" 2 0.999 || failed=1
done
exit $failed
