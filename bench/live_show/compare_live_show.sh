#!/usr/bin/env bash
# The live show before and after a change, side by side: plays two checkouts' bin/show at once
# with run_live_show.sh, each on its own Xvfb pinned to its own two cores, AVX2 unless
# OF_SIMD_NO_AVX512=0 is given, over SECONDS of show time (unless given, the whole show). Prints
# each part's minimum / median frames a second before and after, the longest frame and the
# resident memory, and writes both curves in one plot, OUT_DIR/live_show_WxH.png (gnuplot,
# Debian's gnuplot-nox). Each run's own report, frame log and memory samples stay in
# OUT_DIR/before and OUT_DIR/after. Either checkout needs only bin/show and data/; this one
# also needs bench/live_show, vector_target and the capture built.
# Use: bash bench/live_show/compare_live_show.sh BEFORE_DIR BEFORE_CORES AFTER_DIR AFTER_CORES SIZE OUT_DIR [SECONDS]
set -euo pipefail
[ $# -ge 6 ] || { sed -n '2,10p' "$0" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
beforeRoot=$1 beforeCores=$2 afterRoot=$3 afterCores=$4 size=$5
out=$(mkdir -p "$6" && cd "$6" && pwd)
seconds=${7:-$("$here/../../bin/capture" --print-show-length)}
command -v gnuplot > /dev/null || { echo "the plot needs gnuplot (apt-get install gnuplot-nox)" >&2; exit 1; }

for run in before after; do
  if [ $run = before ]; then root=$beforeRoot cores=$beforeCores; else root=$afterRoot cores=$afterCores; fi
  mkdir -p "$out/$run"
  SHOW_ROOT=$root CORES=$cores bash "$here/run_live_show.sh" "$seconds" "$out/$run" "$size" > "$out/$run/report.txt" 2>&1 &
  eval "${run}Pid=$!"
done
failed=0
wait "$beforePid" || { echo "the run before failed:" >&2; tail -5 "$out/before/report.txt" >&2; failed=1; }
wait "$afterPid" || { echo "the run after failed:" >&2; tail -5 "$out/after/report.txt" >&2; failed=1; }
[ $failed = 0 ] || exit 1

echo "Screen $size, both at once. Before: $(head -n 1 "$out/before/report.txt")"
echo "After: $(head -n 1 "$out/after/report.txt")"
echo
# The two reports' part tables joined row by row (both list the same parts).
# A row: part, seconds measured, minimum, median, longest frame.
partRows() {
  sed -n 's/^| \(.*\) |$/\1/p' "$1" | awk -F' [|] ' '$2 ~ /^[0-9]+$/ { sub(/[.]0$/, "", $4); print $1 "|" $3 " / " $4 "|" $5 }'
}
echo "| part | before: min / median fps | after: min / median fps | longest frame, before / after (ms) |"
echo "|---|---|---|---|"
paste -d'|' <(partRows "$out/before/report.txt") <(partRows "$out/after/report.txt") |
  awk -F'|' '{ if ($1 != $4) { print "parts differ: " $1 " / " $4 > "/dev/stderr"; exit 1 }
               print "| " $1 " | " $2 " | " $5 " | " $3 " / " $6 " |" }'
memory() { sed -n 's/^Resident memory over the show.*least \([0-9.]*\) MB, most \([0-9.]*\) MB$/\1 to \2 MB/p' "$1"; }
echo "| resident memory over the show, least to most | $(memory "$out/before/report.txt") | $(memory "$out/after/report.txt") | |"

png="$out/live_show_$size.png"
gnuplot <<PLOT
set terminal pngcairo size 1400,520 font "sans,11"
set output "$png"
set title "The live show at $size, two cores each, both at once: before and after"
set xlabel "show time (s)"
set ylabel "frames per second"
set yrange [0:70]
set ytics 10
set grid ytics lc rgb "#dddddd"
set key bottom left opaque
# The parts as alternating bands, named at the top.
do for [i=1:int(system("wc -l < '$out/after/parts.txt'"))] {
  from = real(system(sprintf("sed -n '%dp' '$out/after/parts.txt' | cut -f1", i)))
  to = real(system(sprintf("sed -n '%dp' '$out/after/parts.txt' | cut -f2", i)))
  name = system(sprintf("sed -n '%dp' '$out/after/parts.txt' | cut -f3", i))
  set object i rectangle from first from, graph 0 to first to, graph 1 behind fc rgb (i % 2 ? "#f4f4fb" : "#e8e8f6") fs solid noborder
  if (to - from >= 10) { set label i name at first from + 1, graph 0.97 font "sans,9" tc rgb "#555566" }
}
set xrange [0:$seconds]
plot 60 notitle lc rgb "#cc9999" dt 2, 30 notitle lc rgb "#cc9999" dt 2, \
  "$out/before/per_second.txt" using (\$1 + 0.5):2 with lines lw 1.5 lc rgb "#999999" title "before", \
  "$out/after/per_second.txt" using (\$1 + 0.5):2 with lines lw 1.5 lc rgb "#1a59b3" title "after"
PLOT
echo
echo "Curve: $png"
