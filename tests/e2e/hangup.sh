#!/bin/bash
# When the input goes away (end of file, or a hung-up line) the program
# restores the screen and ends as a hang-up does, instead of spinning.
# $1: the terminal probe.
. "$(dirname "$0")/lib.sh"
probe=$1

for input in "< /dev/null" "true |"; do
    # The input is cut off while the probe runs on the terminal's output.
    if [ "$input" = "true |" ]; then cmd="true | \"$probe\""; else cmd="\"$probe\" < /dev/null"; fi
    e2e_start "sh -c 'echo SHELL-MARKER; $cmd'"
    wait_for "EXIT=129"
    wait_for "SHELL-MARKER"
    screen | grep -qF "PROBE" && fail "page left behind after end of input ($input)"
done
echo "PASS hangup"
