#!/bin/bash
# A terminal smaller than the page shows only a notice; grown back, the
# whole page returns, and the resize is no key. $1: the program.
. "$(dirname "$0")/lib.sh"
prog=$1

e2e_start "$prog"
wait_for "╔"
# The first framed line and where it stands on the 80 x 25 page.
first=$(screen | grep -n "╔" | head -1)
row=${first%%:*}
line=${first#*:}
"${T[@]}" resize-window -t t -x 60 -y 20
wait_for "Need 80x24, have 60x20. Press q or Esc to quit."
screen | grep -qF "╔" && fail "frame drawn in a terminal too small"
"${T[@]}" resize-window -t t -x 100 -y 30
wait_for "╚"
wait_gone "Need 80x"
# Centred: in 100 x 30 the page starts 2 rows down and 10 columns in.
moved=$(screen | sed -n "$((row + 2))p")
[ "$moved" = "          $line" ] || fail "page not centred: expected line $((row + 2)) to be 10 blanks + '$line'"
keys x
wait_for "EXIT=0"
echo "PASS resize"
