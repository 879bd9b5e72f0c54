#!/bin/bash
# The running calendar at midnight: the new day's month comes up by itself
# and Up steps on from it; the clock ticks while help is open and after it
# closes; a day that begins at 01:00 (summer time) is a new day too.
# $1: the program.
. "$(dirname "$0")/lib.sh"
prog=$1
frozen "@2026-12-31 23:59:57"

# clock: the time the clock window shows, or nothing.
clock() { screen | sed -n 2p | grep -oE '[0-9]{2}:[0-9]{2}:[0-9]{2}'; }

# wait_clock_moves FROM [SECONDS]: polls until the clock shows a time other than FROM.
wait_clock_moves() {
    local end=$((SECONDS + ${2:-5})) now
    while ((SECONDS < end)); do
        now=$(clock)
        [ -n "$now" ] && [ "$now" != "$1" ] && return 0
        sleep 0.05
    done
    fail "the clock stands at $1"
}

# The clock runs on from 23:59:57 on 31 December 2026.
e2e_start "$FROZEN_CMD\"$prog\""
wait_for "December 31, 2026"
wait_for "January 1, 2027"
screen | sed -n 7p | grep -qF "                        ║  Su  Mo" || fail "January is not at (25, 6)"
keys Up
wait_for "February 1, 2027"

keys F1
wait_for " HELP "
t=$(clock)
wait_clock_moves "$t"
screen | grep -qF " HELP " || fail "help closed by itself"
keys F1
wait_gone " HELP "
t=$(clock)
wait_clock_moves "$t"
screen | grep -qF "February 1, 2027" || fail "the month changed after help"
keys Escape
wait_for "EXIT=0"

# Summer time began in Sao Paulo at midnight of 4 November 2018: that day
# has no 00:00:00 and begins at 01:00:00.
if [ -e /usr/share/zoneinfo/America/Sao_Paulo ]; then
    frozen "@2018-11-03 23:59:58"
    e2e_start "env TZ=America/Sao_Paulo $FROZEN_CMD\"$prog\""
    wait_for "November 3, 2018"
    wait_for "01:00:0"
    wait_for "November 4, 2018"
    keys Up
    wait_for "December 4, 2018"
    keys Escape
    wait_for "EXIT=0"
fi
echo "PASS calendar_midnight"
