#!/bin/bash
# When the terminal goes away (a hung-up line) the program restores what it
# can and ends as a hang-up does, instead of spinning. A standard input
# that is not the terminal and ends (end of file, an ended pipe) is no
# such end: keys come from the terminal then.
# $1: the terminal probe.
. "$(dirname "$0")/lib.sh"
probe=$1

for input in "< /dev/null" "true |"; do
    if [ "$input" = "true |" ]; then cmd="true | \"$probe\""; else cmd="\"$probe\" < /dev/null"; fi
    e2e_start "sh -c 'echo SHELL-MARKER; $cmd'"
    wait_for "PROBE pid="
    sleep 0.3
    screen | grep -qF "EXIT=" && fail "the probe ended at the end of a redirected input ($input)"
    keys q
    wait_for "EXIT=0"
    wait_for "SHELL-MARKER"
    screen | grep -qF "PROBE" && fail "page left behind ($input)"

    # The terminal closed under it: it goes at once.
    e2e_start "sh -c '$cmd'"
    wait_for "PROBE pid="
    pid=$(screen | sed -n 's/.*PROBE pid=\([0-9]*\).*/\1/p' | head -1)
    "${T[@]}" kill-server
    end=$((SECONDS + 5))
    while kill -0 "$pid" 2> /dev/null; do
        ((SECONDS < end)) || fail "still running 5 s after its terminal closed ($input)"
        sleep 0.02
    done
done
echo "PASS hangup"
