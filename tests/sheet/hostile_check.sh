#!/bin/bash
# vemo-sheet against inputs made to hurt it: each row of the table gives
# the input (made on the fly, never stored), the options, the exit status
# it must end with and what its output must be. Outside a sanitizer build
# the peak memory of every row is held to a bound as well; under a
# sanitizer, which makes every byte slow, the big inputs are a tenth the size.
# Usage: hostile_check.sh path/to/vemo-sheet [sanitized]
set -u
sheet=$1
sanitized=${2:-}
big=1
[ -z "$sanitized" ] || big=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Input generators: cheap, streamed, a byte value repeated n times.
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }
tabs_then_x() { repeat '\t' "$1"; printf 'x\f'; }
long_line() { repeat x "$1"; printf '\f'; }
overprint() { yes 'ab' | tr '\n' '\r' | head -c "$1"; printf '\n\f'; }
feeds_then_x() { repeat '\n' "$1"; printf 'x'; }
noise() { head -c "$1" /dev/urandom; }

# Output checks.
empty() { [ ! -s "$work/out" ]; }
text_is() { [ "$(cat "$work/out"; echo .)" = "$(printf "$1"; echo .)" ]; }
size_is() { [ "$(stat -c %s "$work/out")" = "$1" ]; }
pages_are() {
  command -v pdfinfo >/dev/null || return 0
  [ "$(pdfinfo "$work/out" 2>/dev/null | awk '/^Pages:/ {print $2}')" = "$1" ]
}
x81="$(printf 'x%.0s' $(seq 81))"

# what | generator | options | status | output check | stderr must hold | memory bound (kB)
cases=(
  "270 MB of tabs, then x: off the paper, a blank sheet|tabs_then_x \$((270000000 / big))|--text|0|empty||32768"
  "the same as a PDF: one blank page|tabs_then_x \$((270000000 / big))|--pdf|0|pages_are 1||65536"
  "16 MB of tabs and no form feed: nothing to print|repeat '\\t' \$((16000000 / big))|--pdf|1|empty|no sheet|65536"
  "a line of 200 MB: cut at the paper's edge|long_line \$((200000000 / big))|--text|0|text_is '${x81}\\n'||32768"
  "the same as a PDF|long_line \$((200000000 / big))|--pdf|0|pages_are 1||65536"
  "one line struck over 100 MB long|overprint \$((100000000 / big))|--text|0|text_is 'ab\\n'||32768"
  "an escape cut short by the end|printf 'abc\\033'|--text|0|text_is 'abc\\n'||32768"
  "an escape alone|printf '\\033'|--pdf|1|empty|no sheet|65536"
  "an escape cut short before a form feed|printf 'a\\033\\fb'|--text|0|text_is 'ab\\n'||32768"
  "no form feed at the end|printf 'x\\n\\n'|--pdf|0|pages_are 1||65536"
  "100 MB of line feeds: no sheet|repeat '\\n' \$((100000000 / big))|--text|0|empty||32768"
  "the same as a PDF|repeat '\\n' \$((100000000 / big))|--pdf|1|empty|no sheet|65536"
  "100 MB of line feeds, then x: all the lines come out|feeds_then_x \$((100000000 / big))|--text|0|size_is \$((100000000 / big + 2))||32768"
  "100001 form feeds: the page limit|repeat '\\f' 100001|--pdf|1|pages_are 100000|more than 100000 pages|65536"
  "a megabyte of noise as text|noise 1000000|--text|0|true||32768"
  "a megabyte of noise as a PDF|noise 1000000|--pdf|0|true||65536"
)

for row in "${cases[@]}"; do
  IFS='|' read -r what generator options status check message bound <<<"$row"
  if [ -x /usr/bin/time ]; then
    eval "$generator" | /usr/bin/time -f '%x %M' -o "$work/rss" "$sheet" $options >"$work/out" 2>"$work/err"
    read -r rc rss < <(tail -n 1 "$work/rss")
    ! grep -q 'terminated by signal' "$work/rss" || rc="$(head -n 1 "$work/rss")"
  else
    eval "$generator" | "$sheet" $options >"$work/out" 2>"$work/err"
    rc=${PIPESTATUS[1]} rss=0
  fi
  [ "$rc" = "$status" ] || fail "$what: status $rc, not $status ($(head -c 200 "$work/err"))"
  eval "$check" || fail "$what: output ($check) wrong, $(stat -c %s "$work/out") bytes"
  [ -z "$message" ] || grep -q "$message" "$work/err" || fail "$what: no '$message' on stderr"
  if [ -z "$sanitized" ] && [ "$rss" -gt "$bound" ]; then fail "$what: $rss kB at the peak, more than $bound"; fi
done

# Options and terminals.
"$sheet" $'--\e]0;PWNED\a' </dev/null >"$work/out" 2>"$work/err"; rc=$?
[ $rc = 2 ] || fail "option with escapes: status $rc"
grep -q "unknown option '--\\\\e\]0;PWNED\\\\a'" "$work/err" || fail "option with escapes: not shown escaped"
! grep -q $'\e' "$work/err" || fail "option with escapes: an ESC byte on stderr"

# A PDF is not written onto a terminal: one line and status 2, as gzip does.
python3 "$(dirname "$0")/../e2e/pty_run.py" "$sheet" >"$work/tty" 2>&1; rc=$?
[ $rc = 2 ] && [ "$(wc -l <"$work/tty")" = 1 ] && grep -q -- '--text' "$work/tty" ||
  fail "pdf to a terminal: status $rc, output $(cat -v "$work/tty")"

if [ $failures = 0 ]; then
  echo "hostile_check: all ${#cases[@]} inputs and the option checks passed"
  exit 0
fi
echo "hostile_check: $failures failed"
exit 1
