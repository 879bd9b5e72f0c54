#!/bin/bash
# The clock is the local clock (faketime sets it), and the program path is
# the binary's real path, not the name it was started by. $1: the probe.
. "$(dirname "$0")/lib.sh"
probe=$1
real=$(realpath "$probe")

ln -s "$real" "$E2E_DIR/linked-probe"
e2e_start "sh -c 'cd \"$E2E_DIR\" && exec ./linked-probe'"
wait_for "path=$real"
keys q
wait_for "EXIT=0"

if [ -n "$FAKETIME_LIB" ]; then
    frozen "1990-11-15 12:34:56"
    e2e_start "$FROZEN_CMD'$probe'"
    wait_for "date=1990-11-15 time=12:34:5"
    keys q
    wait_for "EXIT=0"
else
    echo "faketime missing: clock not checked"
fi
echo "PASS services"
