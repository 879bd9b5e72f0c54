#!/bin/bash
# The install puts the program, its help file beside it and the manual page
# where they belong, under a prefix and under DESTDIR for packagers; the
# installed program finds its help, and the manual renders without warnings.
# $1: the build directory.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/run_lib.sh"
build=$(readlink -f "$1")

# installed ROOT BINDIR MANDIR: the files are there.
installed() {
    local f
    for f in "$2/vemo" "$2/vemo.hlp" "$3/man1/vemo.1"; do
        [ -e "$1$f" ] || fail "not installed: $1$f ($(cd "$1" && find . -type f | head -20))"
    done
    [ -x "$1$2/vemo" ] || fail "$1$2/vemo is not executable"
    if [ -e "$build/bin/vemo-sheet" ]; then
        [ -x "$1$2/vemo-sheet" ] || fail "vemo-sheet not installed"
        [ -e "$1$3/man1/vemo-sheet.1" ] || fail "vemo-sheet.1 not installed"
    fi
    return 0
}

# For packagers: DESTDIR in front of the /usr prefix.
pkg="$E2E_DIR/pkg"
DESTDIR="$pkg" cmake --install "$build" --prefix /usr > "$E2E_DIR/log" 2>&1 || fail "install failed: $(cat "$E2E_DIR/log")"
installed "$pkg" /usr/bin /usr/share/man
# The default prefix (/usr/local), kept inside DESTDIR.
DESTDIR="$E2E_DIR/default" cmake --install "$build" > "$E2E_DIR/log" 2>&1 || fail "install failed: $(cat "$E2E_DIR/log")"
installed "$E2E_DIR/default" /usr/local/bin /usr/local/share/man
# A plain prefix of its own.
cmake --install "$build" --prefix "$E2E_DIR/opt" > "$E2E_DIR/log" 2>&1 || fail "install failed: $(cat "$E2E_DIR/log")"
installed "" "$E2E_DIR/opt/bin" "$E2E_DIR/opt/share/man"

# The installed program, started through PATH, finds its help file.
run_start PATH="$pkg/usr/bin:$PATH" vemo
wait_for "V2.04"
keys F1
wait_for " HELP "
wait_for "Calendar keys"
keys F1
wait_gone " HELP "
keys x
run_back 0 "installed program"

# The manual renders, with every warning on, and none comes.
for page in "$pkg"/usr/share/man/man1/*.1; do
    if command -v groff > /dev/null; then
        warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
        [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
    fi
    if command -v man > /dev/null; then
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2> "$E2E_DIR/man.err")
        [ -s "$E2E_DIR/man.err" ] && fail "man warns about $page: $(cat "$E2E_DIR/man.err")"
        grep -q "EXIT STATUS" <<< "$text" || fail "man did not render $page"
    fi
done
echo "PASS install"
