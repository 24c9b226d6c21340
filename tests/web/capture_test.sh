#!/bin/bash
# The page's frames against bin/capture's at the same moments of every part (one second of
# run-in, 1280x720, the fields on the processor), the byte-identical pixels said: the fields and
# the 2D frame within 2 levels on 99.9 % of the pixels, the lit scene (WebGL2 against GL 4.5)
# within 16 on 99 %. Needs bin/capture, bin/web_frame_compare and out/web/ (scripts/test-web.sh).
set -uo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
options=(--run-in 1 --frames 1 --size 1280x720 --fields cpu)
failed=0
# moment (s), levels, share of the pixels
moments=(
    "20 2 0.999" "60 2 0.999" "100 2 0.999" "120 2 0.999" "150 2 0.999" "200 2 0.999"
    "250 16 0.99" "265 16 0.99" "273 16 0.99"
)
for moment in "${moments[@]}"; do
    read -r start levels share <<< "$moment"
    if ! (cd bin && ./capture --out "$work/native-$start" --start "$start" "${options[@]}" --quiet); then
        echo "FAIL: bin/capture at $start s"; failed=1; continue
    fi
    if ! bash scripts/web-capture.sh --out "$work/page-$start" --start "$start" "${options[@]}" > "$work/page.log" 2>&1; then
        echo "FAIL: the page's capture at $start s: $(tail -1 "$work/page.log")"; failed=1; continue
    fi
    echo -n "$start s: "
    bin/web_frame_compare "$work/page-$start/frame-000000.png" "$work/native-$start/frame-000000.png" "$levels" "$share" || failed=1
done
exit $failed
