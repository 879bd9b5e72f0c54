#!/bin/bash
# Every way out puts the shell's screen back: stop signals end the program
# by the signal, a fatal message shows on the normal screen with its
# status, a crash still restores the screen. $1: the terminal probe.
. "$(dirname "$0")/lib.sh"
probe=$1

# run_probe: starts the probe after a marker line; sets pid.
run_probe() {
    e2e_start "sh -c 'echo SHELL-MARKER; exec \"$probe\"'"
    wait_for "PROBE pid="
    pid=$(screen | sed -n 's/.*PROBE pid=\([0-9]*\).*/\1/p' | head -1)
    screen | grep -qF SHELL-MARKER && fail "not on the alternate screen"
}

# back STATUS: the program ended with STATUS and the shell's screen is back.
back() {
    wait_for "EXIT=$1"
    wait_for "SHELL-MARKER"
    screen | grep -qF "PROBE" && fail "the program's page was left on the screen"
    return 0
}

for sig in INT:130 TERM:143 HUP:129 QUIT:131; do
    run_probe
    kill -"${sig%%:*}" "$pid"
    back "${sig#*:}"
done

run_probe
keys f
back 2
screen | grep -qF "probe fatal message" || fail "fatal message not on the shell's screen"

run_probe
keys c
back 139

# A stop signal that comes after the wait's last check and before it sleeps
# still ends the wait at once, with no key to wake it.
run_probe
keys s
back 143

# The terminal modes are back too: the shell echoes typed text again.
run_probe
keys q
back 0
keys "echo typed-$$" Enter
wait_for "typed-$$"
echo "PASS exits"
