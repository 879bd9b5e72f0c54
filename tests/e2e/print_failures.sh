#!/bin/bash
# Printing never reports a failure as success: a failing command, a missing
# one, a full device and a file that fills up show the failure box; the
# vemo-sheet beside vemo is found with only the system folders on PATH; a
# slow command shows the Printer box while the clock goes on, Esc leaves it
# to finish alone, and it sees no descriptor of ours.
# $1: vemo, $2: vemo-sheet (beside it).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/run_lib.sh"
prog=$(readlink -f "$1")

frozen "1990-11-15 12:34:56"
RUN_CWD="$E2E_DIR/cwd"
mkdir -p "$RUN_CWD"

# failed_with REASON [DETAIL]: Alt-P gives the failure box with these words;
# a key closes it and the calendar is back; then the program ends.
failed_with() {
    keys M-p
    wait_for "Printing failed: $1"
    [ -n "${2:-}" ] && wait_for "$2"
    wait_for "Press any key to continue ..."
    screen | grep -qF "Finish printing." && fail "'$1': the closing box as well"
    keys Space
    wait_gone "Printing failed:"
    wait_for "November 15, 1990"
    keys x
    run_back 0 "$1"
}

start VEMO_PRINTER="|exit 3" "$prog"
failed_with "exit status 3."

start VEMO_PRINTER="|nosuchcmd" "$prog"
failed_with "exit status 127." "nosuchcmd: not found"

if [ -w /dev/full ]; then
    start VEMO_PRINTER=/dev/full "$prog"
    failed_with "the device is full."
fi

# A file that fills up part way (a size limit stands in for a full disk)
# keeps its earlier sheets exactly.
sheets="$E2E_DIR/sheets.prn"
printf 'an earlier sheet\f' > "$sheets"
cp "$sheets" "$E2E_DIR/sheets.orig"
start VEMO_PRINTER="$sheets" prlimit --fsize=1000 "$prog"
failed_with "the file is too big." "The file keeps its earlier sheets."
cmp -s "$sheets" "$E2E_DIR/sheets.orig" || fail "the earlier sheet changed: $(cat -v "$sheets" | head -c 300)"

# The vemo-sheet beside vemo, with only the system folders on PATH.
pdf="$E2E_DIR/m.pdf"
start PATH=/usr/bin:/bin VEMO_PRINTER="|vemo-sheet > $pdf" "$prog"
keys M-p
wait_for "Finish printing."
keys x
wait_gone "Finish printing."
keys x
run_back 0 "vemo-sheet"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "no PDF made: $(head -c 100 "$pdf")"

# A slow command: the Printer box says so while the clock goes on; Esc goes
# back to the calendar and the command runs on. Meanwhile it holds only its
# three standard descriptors, and every descriptor of vemo's is close-on-exec.
frozen "@1990-11-15 12:34:56"
cmd_pid="$E2E_DIR/cmd.pid"
# (The command leaves faketime behind, which would open a descriptor of its own.)
start VEMO_PRINTER="|echo \$\$ > $cmd_pid; exec env -u LD_PRELOAD sleep 100" "$prog"
keys M-p
wait_for "Printing ... Esc stops waiting;"
wait_for "the command then finishes alone."
clock=$(screen | sed -n 2p)
end=$((SECONDS + 5))
while [ "$(screen | sed -n 2p)" = "$clock" ]; do
    ((SECONDS < end)) || fail "the clock stood still while printing"
    sleep 0.05
done
screen | grep -qF "Printing ... Esc stops waiting;" || fail "the Printer box went away by itself"
end=$((SECONDS + 5))
while [ ! -s "$cmd_pid" ] && ((SECONDS < end)); do sleep 0.02; done
sleeper=$(cat "$cmd_pid")
fds=$(ls /proc/"$sleeper"/fd | sort -n | tr '\n' ' ')
[ "$fds" = "0 1 2 " ] || fail "the command holds descriptors $fds: $(ls -l /proc/"$sleeper"/fd)"
vemo=$(run_pid)
for info in /proc/"$vemo"/fdinfo/*; do
    fd=${info##*/}
    [ "$fd" -le 2 ] && continue
    case $(readlink /proc/"$vemo"/fd/"$fd") in /dev/shm/faketime*) continue ;; esac  # the test's clock
    flags=$(awk '/^flags:/ {print $2}' "$info")
    (((8#$flags & 8#2000000) != 0)) || fail "vemo's descriptor $fd ($(readlink /proc/"$vemo"/fd/"$fd")) is not close-on-exec"
done
keys a
sleep 0.3
screen | grep -qF "Printing ... Esc stops waiting;" || fail "another key stopped the wait"
keys Escape
wait_gone "Printing ... Esc stops waiting;"
wait_for "November 15, 1990"
screen | grep -qE "Finish printing|Printing failed" && fail "a box after Esc"
kill -0 "$sleeper" 2>/dev/null || fail "the command was stopped by Esc"
keys x
run_back 0 "slow command"
kill -0 "$sleeper" 2>/dev/null || fail "the command did not outlive vemo"
kill "$sleeper"
echo "PASS print_failures"
