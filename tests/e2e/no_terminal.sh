#!/bin/bash
# Without a usable terminal the program ends with status 3 and one line on
# the standard error, having written nothing to the standard output; under
# the sanitizers too, so it frees what it made. No tmux needed: script(1)
# gives a pseudo-terminal where one is wanted. $1: the program.
set -u
prog=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/vemo-noterm.XXXXXX")
trap 'rm -rf "$dir"' EXIT

# check WHAT STATUS: the status, one line on the error stream, nothing on the output.
check() {
    [ "$2" = 3 ] || { echo "FAIL: $1: status $2" >&2; cat "$dir/err" >&2; exit 1; }
    [ "$(wc -l < "$dir/err")" = 1 ] || { echo "FAIL: $1: not one line:" >&2; cat "$dir/err" >&2; exit 1; }
    [ ! -s "$dir/out" ] || { echo "FAIL: $1: wrote on the output" >&2; exit 1; }
}

if command -v setsid > /dev/null; then
    setsid -w "$prog" < /dev/null > "$dir/out" 2> "$dir/err"
    check "no terminal" $?
fi
if command -v script > /dev/null; then
    for type in dumb no-such-terminal-type; do
        # The program's error stream goes to a file; the pty sees nothing.
        TERM=$type script -qec "\"$prog\" 2> \"$dir/err\"" /dev/null < /dev/null > "$dir/out"
        check "TERM=$type" $?
    done
fi
echo "PASS no_terminal"
