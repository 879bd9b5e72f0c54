#!/bin/bash
# Terminals that cannot show the page are refused before anything reaches
# them: a type without cursor addressing (dumb), an unknown type, and no
# terminal at all. Each time one line on the standard error, status 3, and
# not one byte written to the terminal or the standard output.
# $1: the program.
. "$(dirname "$0")/lib.sh"
prog=$1

# refused TERM WORDS: runs the program under TERM in the pane while every
# byte the pane receives is recorded; checks the status, the message and
# that the record is empty.
refused() {
    local go="$E2E_DIR/go" record="$E2E_DIR/record"
    rm -f "$go" "$E2E_DIR/status" "$record"
    e2e_start "sh -c 'while [ ! -e $go ]; do sleep 0.02; done; TERM=$1 $prog 2> $E2E_DIR/err; echo \$? > $E2E_DIR/status; exec sleep 30'"
    "${T[@]}" pipe-pane -t t "cat > $record"
    sleep 0.2
    touch "$go"
    local end=$((SECONDS + 10))
    until [ -s "$E2E_DIR/status" ]; do
        ((SECONDS < end)) || fail "TERM=$1: the program did not end"
        sleep 0.02
    done
    sleep 0.2
    "${T[@]}" pipe-pane -t t
    sleep 0.1
    [ "$(cat "$E2E_DIR/status")" = 3 ] || fail "TERM=$1: status $(cat "$E2E_DIR/status"), not 3"
    [ "$(wc -l < "$E2E_DIR/err")" = 1 ] || fail "TERM=$1: not one line: $(cat "$E2E_DIR/err")"
    grep -qF "TERM=$1" "$E2E_DIR/err" && grep -qF "$2" "$E2E_DIR/err" || fail "TERM=$1: message: $(cat "$E2E_DIR/err")"
    [ ! -s "$record" ] || fail "TERM=$1: $(stat -c %s "$record") bytes reached the terminal: $(od -c "$record" | head -5)"
}

refused dumb "cannot place the cursor"
refused no-such-terminal-type "unknown terminal type"

# No terminal anywhere: a new session without one, the output to a file.
if command -v setsid > /dev/null; then
    setsid -w "$prog" < /dev/null > "$E2E_DIR/out" 2> "$E2E_DIR/err"
    status=$?
    [ "$status" = 3 ] || { echo "FAIL: no terminal: status $status" >&2; cat "$E2E_DIR/err" >&2; exit 1; }
    [ "$(wc -l < "$E2E_DIR/err")" = 1 ] || { echo "FAIL: no terminal: $(cat "$E2E_DIR/err")" >&2; exit 1; }
    [ ! -s "$E2E_DIR/out" ] || { echo "FAIL: no terminal: output written" >&2; exit 1; }
fi
echo "PASS refused"
