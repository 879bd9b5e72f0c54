#!/bin/bash
# Alt-P through vemo-sheet: VEMO_PRINTER='|vemo-sheet > FILE' gives a PDF of
# the month shown. $1: vemo, $2: vemo-sheet.
. "$(dirname "$0")/lib.sh"
prog=$1
sheet_dir=$(dirname "$2")
need_fake_clock
command -v pdftotext >/dev/null || { echo "SKIP: no pdftotext"; exit 77; }

pdf="$E2E_DIR/month.pdf"
e2e_start "env PATH='$sheet_dir:$PATH' VEMO_PRINTER='|vemo-sheet > $pdf' $FAKE_CLOCK '1990-11-15 12:34:56' '$prog' --lunar-2100"
wait_for "November 15, 1990"
keys L
wait_for "[Lunar] 1990.9 - 1990.10 HORSE"
keys M-p
wait_for "Finish printing."
keys x
wait_gone "Finish printing."
keys Escape
wait_for "EXIT=0"
[ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 1 ] || fail "not a one-page PDF"
text=$(pdftotext -layout "$pdf" -)
grep -qF "NOVEMBER, 1990" <<<"$text" || fail "no title in the PDF"
grep -qF "(Lunar) 1990.9 > 1990.10 Year of HORSE" <<<"$text" || fail "no lunar heading in the PDF"
echo "PASS calendar_pdf"
