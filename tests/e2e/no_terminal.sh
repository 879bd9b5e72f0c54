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
# The page could go to the standard output, a terminal, but keys have no
# terminal to come from: the input is /dev/null and the session has no
# controlling terminal (the pty is handed down, never opened as one).
if [ -x /usr/bin/python3 ]; then
    /usr/bin/python3 - "$prog" "$dir/err" > "$dir/out" << 'EOF'
import fcntl, os, select, struct, sys, termios
master, slave = os.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
pid = os.fork()
if pid == 0:
    os.setsid()
    os.dup2(os.open("/dev/null", os.O_RDONLY), 0)
    os.dup2(slave, 1)
    os.dup2(os.open(sys.argv[2], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), 2)
    os.environ["TERM"] = "xterm-256color"
    os.execv(sys.argv[1], sys.argv[1:2])
os.close(slave)
while True:
    done, status = os.waitpid(pid, os.WNOHANG)
    if select.select([master], [], [], 0.05)[0]:
        try:
            sys.stdout.buffer.write(os.read(master, 65536))
        except OSError:
            pass
    if done:
        break
sys.exit(os.waitstatus_to_exitcode(status))
EOF
    check "no terminal for keys" $?
    grep -q "read keys" "$dir/err" || { echo "FAIL: no terminal for keys: $(cat "$dir/err")" >&2; exit 1; }
fi
if command -v script > /dev/null; then
    for type in dumb no-such-terminal-type; do
        # The program's error stream goes to a file; the pty sees nothing.
        TERM=$type script -qec "\"$prog\" 2> \"$dir/err\"" /dev/null < /dev/null > "$dir/out"
        check "TERM=$type" $?
    done
fi
echo "PASS no_terminal"
