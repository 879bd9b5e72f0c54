#!/bin/bash
# The calendar shows its framed windows in colour on the alternate screen,
# one key ends it, and the shell's screen comes back. $1: the program.
. "$(dirname "$0")/lib.sh"
prog=$1

e2e_start "sh -c 'echo SHELL-MARKER; exec \"$prog\"'"
wait_for "╔"
wait_for "╚"
screen | grep -qF "SHELL-MARKER" && fail "the alternate screen is not in use"

# 1Ah: light green on blue; 6Fh: bright white on brown (yellow).
sgr=$(screen_sgr)
grep -qF $'\e[92m\e[44m' <<<"$sgr" || grep -qF $'\e[44m\e[92m' <<<"$sgr" || fail "no light green on blue"
grep -qF $'\e[97m\e[43m' <<<"$sgr" || fail "no reverse text in bright white on yellow"

keys x
wait_for "EXIT=0"
wait_for "SHELL-MARKER"
screen | grep -qF "╔" && fail "frame left on the shell's screen"
echo "PASS colours"
