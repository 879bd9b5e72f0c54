#!/bin/bash
# Measures the processor time the probe uses while it waits for keys with
# a once-a-second timed wait, like the calendar's clock. Prints the figure.
# $1: the terminal probe; $2: seconds to measure (default 5).
. "$(dirname "$0")/lib.sh"
probe=$1
secs=${2:-5}

e2e_start "$probe"
wait_for "PROBE pid="
pid=$(screen | sed -n 's/.*PROBE pid=\([0-9]*\).*/\1/p' | head -1)
# Nanoseconds on the processor, and the number of times it was scheduled.
cpu() { cut -d' ' -f1 "/proc/$pid/schedstat"; }
runs() { cut -d' ' -f3 "/proc/$pid/schedstat"; }
ns0=$(cpu); r0=$(runs)
sleep "$secs"
ns1=$(cpu); r1=$(runs)
keys q
wait_for "EXIT=0"
echo "idle CPU: $(( (ns1 - ns0) / 1000 )) us in ${secs} s, woken $((r1 - r0)) times"
