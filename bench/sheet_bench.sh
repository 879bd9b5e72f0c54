#!/bin/bash
# Measures vemo-sheet on big inputs and prints one table: 1 GB of real
# printed sheets as text, streamed through a pipe (peak memory and time),
# and the time of a PDF of short lines at 200 KB and at eight times that.
# Usage: bench/sheet_bench.sh BUILD_DIR   (SHEET_BENCH_MB, default 1000)
here=$(cd "$(dirname "$0")" && pwd)
build=$(readlink -f "${1:?usage: sheet_bench.sh BUILD_DIR}")
sheet="$build/bin/vemo-sheet"
megabytes=${SHEET_BENCH_MB:-1000}
[ -x "$sheet" ] || { echo "no $sheet: sheet figures skipped" >&2; exit 0; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing: sheet figures skipped" >&2; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# About a megabyte of the calendar's own sheets, every golden one in turn.
for _ in $(seq 20); do cat "$here"/../tests/golden/print/*.prn; done >"$work/block"
block=$(stat -c %s "$work/block")
rounds=$((megabytes * 1000000 / block))

# Text: the input never touches the disk; the output is counted and dropped.
for _ in $(seq "$rounds"); do cat "$work/block"; done |
  /usr/bin/time -f '%e %M' -o "$work/text" "$sheet" --text | wc -c >"$work/text-bytes"
read -r text_s text_kb <"$work/text"
text_mb=$(((rounds * block + 500000) / 1000000))

# PDF: lines of one character, one sheet without a form feed that runs
# over thousands of pages (the case that took the square of its size),
# median of three runs each.
yes x | head -c 200000 >"$work/small"
yes x | head -c 1600000 >"$work/large"
median_time() {
  for _ in 1 2 3; do
    /usr/bin/time -f '%e' -o "$work/t" "$sheet" --pdf <"$1" >/dev/null
    cat "$work/t"
  done | sort -n | sed -n 2p
}
small_s=$(median_time "$work/small")
large_s=$(median_time "$work/large")
ratio=$(awk -v a="$large_s" -v b="$small_s" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')

verdict() { if [ "$1" = 1 ]; then echo ok; else status=1; echo MISSED; fi; }
mem_ok=$(verdict "$([ "$text_kb" -le 32768 ] && echo 1)")
ratio_ok=$(verdict "$(awk -v r="$ratio" 'BEGIN { print (r <= 10) }')")

printf '%-62s %-22s %s\n' "vemo-sheet figure" "measured" "goal"
printf '%-62s %-22s %s\n' "--text, ${text_mb} MB of real sheets through a pipe: peak memory" "${text_kb} kB" "<= 32768 kB ($mem_ok)"
printf '%-62s %-22s %s\n' "  the same: time" "${text_s} s" ""
printf '%-62s %-22s %s\n' "  the same: text written" "$(cat "$work/text-bytes") bytes" ""
printf '%-62s %-22s %s\n' "--pdf, 200 KB of short lines: time (median of 3)" "${small_s} s" ""
printf '%-62s %-22s %s\n' "--pdf, 1.6 MB of short lines: time (median of 3)" "${large_s} s" ""
printf '%-62s %-22s %s\n' "  1.6 MB against 200 KB" "${ratio} x" "<= 10 x ($ratio_ok)"
exit $status
