#!/bin/bash
# Messages that repeat text from outside (an option, the TERM value) show
# its control bytes as \e, \a or \xNN: an escape sequence there would
# retitle the window or worse. A pseudo-terminal stands in for the terminal.
# $1: the program.
set -u
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check WHAT STATUS SHOWN: the last run ended with STATUS, its standard
# error holds SHOWN (fixed text) and no ESC, BEL or CSI byte at all.
check() {
    [ "$rc" = "$2" ] || fail "$1: status $rc, not $2"
    grep -qF -- "$3" "$work/err" || fail "$1: '$3' not in: $(cat -v "$work/err" | head -n 3)"
    LC_ALL=C grep -q $'[\e\a\x9b]' "$work/err" && fail "$1: a control byte reached the standard error"
    return 0
}

"$prog" $'--\e]0;PWNED\a' </dev/null >"$work/out" 2>"$work/err"; rc=$?
check "option with a title sequence" 2 'vemo: unknown option --\e]0;PWNED\a'
"$prog" $'--x\x9b2J\x01' </dev/null >"$work/out" 2>"$work/err"; rc=$?
check "option with an 8-bit CSI" 2 'vemo: unknown option --x\x9b2J\x01'
# On a terminal (a pseudo-terminal here) whose TERM names no known type.
TERM=$'\e]0;PWNED\a' python3 "$(dirname "$0")/pty_run.py" "$prog" >"$work/err" 2>&1; rc=$?
check "TERM with a title sequence" 3 '(TERM=\e]0;PWNED\a)'

if [ $failures = 0 ]; then
    echo "PASS messages"
    exit 0
fi
exit 1
