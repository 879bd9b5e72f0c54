#!/bin/bash
# Alt-P with VEMO_PRINTER naming a file: the sheet lands in the file,
# appended, byte for byte the expected one. $1: the program, $2: the
# expected sheet (November 1990, margin 0).
. "$(dirname "$0")/lib.sh"
prog=$1
expected=$2
frozen "1990-11-15 12:34:56"

out="$E2E_DIR/sheets.prn"
printf 'an earlier sheet\f' > "$out"
e2e_start "env VEMO_PRINTER='$out' $FROZEN_CMD'$prog' 0"
wait_for "November 15, 1990"
keys M-p
wait_for "Finish printing."
wait_for "Press any key to continue ..."
keys x
wait_gone "Finish printing."
keys M-p
wait_for "Finish printing."
keys x
wait_gone "Finish printing."
keys q
wait_for "EXIT=0"
{ printf 'an earlier sheet\f'; cat "$expected" "$expected"; } | cmp - "$out" || fail "the file does not hold the earlier sheet and two expected ones"

# A destination that cannot be opened: the box, Q gives up, nothing written.
e2e_start "env VEMO_PRINTER='$E2E_DIR/no/such/dir/sheet.prn' $FROZEN_CMD'$prog'"
wait_for "November 15, 1990"
keys M-p
wait_for "Printer(LP1) not ready!"
keys x
wait_for "Printer(LP1) not ready!"
keys Q
wait_gone "not ready"
keys Escape
wait_for "EXIT=0"
[ -e "$E2E_DIR/no" ] && fail "something was created for a missing directory"
echo "PASS calendar_print"
