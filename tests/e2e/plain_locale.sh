#!/bin/bash
# Outside UTF-8 the frames are drawn with the terminal's line characters
# (shifted out, ACS), never as raw code page bytes. $1: the program.
. "$(dirname "$0")/lib.sh"
prog=$1

e2e_start "env LC_ALL=C \"$prog\""
wait_for "lqq"
sgr=$(screen_sgr)
grep -qF $'\x0elqq' <<<"$sgr" || fail "corner not drawn from the line character set"
grep -qF "╔" <<<"$sgr" && fail "UTF-8 frame in the C locale"
LC_ALL=C grep -q $'[\x80-\xff]' <<<"$sgr" && fail "bytes above 7Fh sent in the C locale"
keys x
wait_for "EXIT=0"
echo "PASS plain_locale"
