#!/bin/bash
# Hostile input meets a clear outcome: margins above 66 are refused,
# a help file deep in the tree or full of garbage is shown or skipped, a
# printer that cannot take the sheet shows the not-ready box or the failure
# box. Every time the program ends with status 0, the terminal is back,
# nothing is written where it should not be and no earlier sheet is lost.
# $1: the program (its help file beside it); $2: the part to run (margins,
# help, printers; default all), so that CTest can run the parts side by side.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/run_lib.sh"
prog=$(readlink -f "$1")
help_file=$(dirname "$prog")/vemo.hlp

frozen "1990-11-15 12:34:56"
RUN_CWD="$E2E_DIR/cwd"
mkdir -p "$RUN_CWD"

# print_sheet: Alt-P, then past the closing box.
print_sheet() {
    keys M-p
    wait_for "Finish printing."
    keys Space
    wait_gone "Finish printing."
}

# shows TEXT MS: whether TEXT comes onto the pane within MS milliseconds.
shows() {
    local end=$(($(date +%s%N) + $2 * 1000000))
    while (($(date +%s%N) < end)); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.03
    done
    return 1
}

# quit WHAT: any other key ends the program with status 0, all restored.
quit() {
    keys x
    run_back 0 "$1"
}

# Margins: up to 66 lines, the sheet otherwise unchanged; a
# larger one is refused before the terminal is touched.
margins() {
    start VEMO_PRINTER="$E2E_DIR/sheet0" "$prog" 0
    print_sheet
    quit "margin 0"
    sheet0="$E2E_DIR/sheet0"
    # Where the margin's line feeds go: at the first line feed of a sheet without any.
    lead=$(($(head -c 4096 "$sheet0" | tr '\n' '\001' | cut -d $'\001' -f1 | wc -c)))

    nines=$(printf '9%.0s' $(seq 10000))
    i=0
    for row in "99999999999999:refused" "-99999999999999:0" ":0" "$nines:refused" "+7:7" "-5:0" "12abc:12" \
        "66:66" "67:refused"; do
        arg=${row%:*} want=${row##*:}
        i=$((i + 1))
        out="$E2E_DIR/sheet-m$i"
        if [ "$want" = refused ]; then
            run_start "${FROZEN[@]}" VEMO_PRINTER="$out" sh -c 'exec "$0" "$1" 2> "$2"' "$prog" "$arg" "$E2E_DIR/err"
            run_back 2 "margin ${arg:0:20}"
            refusal="vemo: the margin is the lines fed before the sheet, at most 66; from 13 on letter paper"
            refusal+=" and 17 on A4 a sheet can run onto a second page"
            [ "$(cat "$E2E_DIR/err")" = "$refusal" ] ||
                fail "margin ${arg:0:20}: message $(head -c 200 "$E2E_DIR/err")"
            [ -e "$out" ] && fail "margin ${arg:0:20}: a sheet was written"
            continue
        fi
        start VEMO_PRINTER="$out" "$prog" "$arg"
        print_sheet
        quit "margin ${arg:0:20}"
        size0=$(stat -c %s "$sheet0") size=$(stat -c %s "$out")
        [ "$size" -eq $((size0 + want)) ] || fail "margin ${arg:0:20}: sheet of $size bytes, want $((size0 + want))"
        cmp -s <(head -c "$lead" "$out") <(head -c "$lead" "$sheet0") || fail "margin ${arg:0:20}: sheet start differs"
        feeds=$(tail -c +$((lead + 1)) "$out" | head -c "$want" | tr -d '\n' | wc -c)
        [ "$feeds" -eq 0 ] || fail "margin ${arg:0:20}: not $want line feeds at the top"
        cmp -s <(tail -c +$((lead + want + 1)) "$out") <(tail -c +$((lead + 1)) "$sheet0") ||
            fail "margin ${arg:0:20}: sheet after the margin differs"
    done

}

# Help found along a path of about 4000 characters; help files that are
# odd, broken or garbage are shown or skipped, never fatal.
help() {
    deep="$E2E_DIR"
    while ((${#deep} + 151 <= 3985)); do deep="$deep/$(printf 'd%.0s' $(seq 150))"; done
    deep="$deep/$(printf 'e%.0s' $(seq $((3985 - ${#deep} - 1))))"
    mkdir -p "$deep"
    cp "$prog" "$help_file" "$deep/"
    [ ${#deep} -gt 3900 ] || fail "deep path only ${#deep} characters"
    start "$deep/vemo"
    keys F1
    wait_for " HELP "
    wait_for "Calendar keys"
    keys F1
    wait_gone " HELP "
    quit "help along a ${#deep}-character path"

    hdir="$E2E_DIR/help"
    mkdir -p "$hdir/files"
    cp "$prog" "$hdir/vemo"
    corpus="$(dirname "$0")/../../fuzz/corpus/help"
    goldens="$(dirname "$0")/../golden/input"
    for f in "$corpus"/* "$goldens"/*.hlp; do [ -f "$f" ] && cp "$f" "$hdir/files/$(basename "${f%.hlp}").hlp"; done
    { echo '<lists   '; printf 'A%.0s' $(seq 10000); printf '\n<end>\n'; } > "$hdir/files/long_line.hlp"
    { echo '<lists   '; for n in $(seq 300); do echo "line $n"; done; echo '<end>'; } > "$hdir/files/tall.hlp"
    { echo '<lists   '; for n in $(seq 0 255); do printf "\\$(printf %03o "$n")"; done; echo; echo '<end>'; } > "$hdir/files/bytes.hlp"
    { printf '<lists   \n\033]2;HACKED\007\033[2J\033[?1049l\033c\n<end>\n'; } > "$hdir/files/escapes.hlp"
    { for n in $(seq 2000); do printf '<t%07d\nx\n' "$n"; done; printf '<lists   \nlast\n<end>\n'; } > "$hdir/files/many_topics.hlp"
    printf '<lists   ' > "$hdir/files/cut_header.hlp"
    printf '<' > "$hdir/files/lone_angle.hlp"
    printf '<lists   \n\r\r\r\n\0\0\0\n<end>' > "$hdir/files/crs_nuls.hlp"
    : > "$hdir/files/zero.hlp"
    for f in "$hdir"/files/* directory missing dev-zero fifo; do
        rm -rf "$hdir/vemo.hlp"
        case $f in
            directory) mkdir "$hdir/vemo.hlp" ;;
            missing) ;;
            dev-zero) ln -s /dev/zero "$hdir/vemo.hlp" ;;
            fifo) mkfifo "$hdir/vemo.hlp" ;;
            *) cp "$f" "$hdir/vemo.hlp" ;;
        esac
        name=$(basename "$f")
        start "$hdir/vemo"
        page=$(screen)
        keys F1
        # A topic shows, or nothing happens at all; either way the page is as it was after F1.
        if shows " HELP " 300; then
            keys F1
            wait_gone " HELP "
        fi
        end=$((SECONDS + 5))
        while [ "$(screen)" != "$page" ]; do
            ((SECONDS < end)) || fail "help $name: the page differs after the help:
$(diff <(echo "$page") <(screen))"
            sleep 0.05
        done
        [ "$("${T[@]}" display-message -p -t t '#{alternate_on}')" = 1 ] || fail "help $name: left the alternate screen"
        "${T[@]}" display-message -p -t t '#{pane_title}' | grep -q HACKED && fail "help $name: escape sequence reached the terminal"
        quit "help file $name"
    done

    # A help file so long that reading it takes hours (a sparse terabyte):
    # a stop signal ends the program while it is still being read.
    rm -rf "$hdir/vemo.hlp"
    if truncate -s 1T "$hdir/vemo.hlp" 2>/dev/null; then
        for sig in TERM:143 INT:130 HUP:129; do
            run_start "${FROZEN[@]}" "$hdir/vemo"
            pid=$(run_pid)
            end=$((SECONDS + 5))
            until ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'vemo.hlp$'; do
                ((SECONDS < end)) || fail "the long help file was never opened"
                sleep 0.02
            done
            sleep 0.2
            screen | grep -qF "November 15, 1990" && fail "the long help file was read to its end"
            kill -"${sig%%:*}" "$pid"
            gone "$pid" 2 || fail "SIG${sig%%:*} while loading help: still running after 2 s"
            run_back "${sig#*:}" "SIG${sig%%:*} while loading help"
        done
    fi

}

# Printers that cannot take the sheet.
printers() {
    keep="$E2E_DIR/keep.prn"
    start VEMO_PRINTER="$keep" "$prog"
    print_sheet
    quit "first sheet"
    cp "$keep" "$E2E_DIR/keep.orig"
    mkfifo "$E2E_DIR/fifo"
    ln -s "$E2E_DIR/nowhere/../target" "$E2E_DIR/dangling"
    # not-ready: the box, q gives up. failed: the failure box, any key closes
    # it. done: the closing box. either: a command that reads part of the
    # sheet and ends well may or may not have taken all of it.
    for row in "$E2E_DIR:not-ready" "/dev/nonexistent-lp:not-ready" "/nonexistent/dir/file:not-ready" \
        "/proc/version:failed" "/sys/vemo-sheet:not-ready" "/proc/vemo-sheet:not-ready" \
        "$E2E_DIR/fifo:not-ready" "$E2E_DIR/dangling:not-ready" "|:not-ready" "|   :not-ready" "$E2E_DIR/$(printf 'n%.0s' $(seq 5000)):not-ready" \
        "/dev/full:failed" "|true:failed" "|exit 3:failed" "|cat > /dev/full:failed" "|head -c 10 > /dev/null:either" \
        "|cat > /dev/null:done"; do
        dest=${row%:*} want=${row##*:}
        start VEMO_PRINTER="$dest" "$prog"
        keys M-p
        if [ "$want" = not-ready ]; then
            wait_for "Printer(LP1) not ready!"
            # Any other key tries again; q gives up.
            keys Space
            wait_for "Printer(LP1) not ready!"
            keys q
            wait_gone "not ready!"
        elif [ "$want" = failed ]; then
            wait_for "Printing failed:"
            keys Space
            wait_gone "Printing failed:"
        elif [ "$want" = either ]; then
            wait_for "Press any key to continue ..."
            keys Space
            wait_gone "Press any key to continue ..."
        else
            wait_for "Finish printing."
            keys Space
            wait_gone "Finish printing."
        fi
        wait_for "November 15, 1990"
        quit "printer '$dest'"
        cmp -s "$keep" "$E2E_DIR/keep.orig" || fail "printer '$dest': the earlier sheet changed"
    done
    # Nothing was created: not in the working directory, not where a link points, not under /sys or /proc.
    [ -z "$(ls -A "$RUN_CWD")" ] || fail "files left in the working directory: $(ls -A "$RUN_CWD")"
    [ -e "$E2E_DIR/target" ] && fail "a file was created where a dangling link points"
    [ -e /nonexistent ] && fail "/nonexistent was created"

    # A later sheet to the same file is appended: the first one stays.
    start VEMO_PRINTER="$keep" "$prog"
    print_sheet
    quit "second sheet"
    cmp -s "$keep" <(cat "$E2E_DIR/keep.orig" "$E2E_DIR/keep.orig") || fail "second sheet not appended after the first"
}

case ${2:-all} in
    margins | help | printers) "$2" ;;
    all) margins && help && printers ;;
    *) echo "unknown part: $2" >&2; exit 2 ;;
esac
echo "PASS hostile ${2:-all}"
