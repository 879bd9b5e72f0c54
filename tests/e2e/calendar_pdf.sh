#!/bin/bash
# Alt-P through vemo-sheet: VEMO_PRINTER='|vemo-sheet > FILE' gives a PDF of
# the month shown, and the margins at which a sheet fits one page are those
# vemo names. $1: vemo, $2: vemo-sheet.
. "$(dirname "$0")/lib.sh"
prog=$1
sheet_dir=$(dirname "$2")
frozen "1990-11-15 12:34:56"
command -v pdftotext >/dev/null || { echo "SKIP: no pdftotext"; exit 77; }

pdf="$E2E_DIR/month.pdf"
e2e_start "env PATH='$sheet_dir:$PATH' VEMO_PRINTER='|vemo-sheet > $pdf' $FROZEN_CMD'$prog' --lunar-2100"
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
# What the margin's refusal, --help and the manual say is true of
# vemo-sheet's pages: every month's sheet fits one page up to margin 12 on
# letter and 16 on A4; from 13 and 17 the longest (March 1990, 31 days from
# a Thursday) runs onto a second page, and from 14 and 18 every sheet does.
sheet_prog="$sheet_dir/vemo-sheet"
pages() { "$prog" "$1" --sheet "$2" | "$sheet_prog" "$3" | pdfinfo - | awk '/^Pages:/ {print $2}'; }
for row in "--letter 12 13 14" "--a4 16 17 18"; do
    read -r paper fits spills_longest spills_all <<< "$row"
    for month in 1990-03 1990-11 1990-02 1995-08 1998-02; do
        [ "$(pages "$fits" "$month" "$paper")" = 1 ] || fail "$paper margin $fits: $month is not one page"
        [ "$(pages "$spills_all" "$month" "$paper")" = 2 ] || fail "$paper margin $spills_all: $month fits one page"
    done
    [ "$(pages "$spills_longest" 1990-03 "$paper")" = 2 ] || fail "$paper margin $spills_longest: 1990-03 fits one page"
    "$prog" 67 2>&1 | grep -qF "from 13 on letter paper and 17 on A4 a sheet can run onto a second page" ||
        fail "the refusal names other margins: $("$prog" 67 2>&1)"
    "$prog" --help | grep -qF "13 on letter and 17 on A4 a sheet can run onto a second page" ||
        fail "--help names other margins"
done
echo "PASS calendar_pdf"
