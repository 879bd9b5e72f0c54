#!/bin/sh
# Shows a printed sheet (.prn) as text: code page 437 decoded to UTF-8, tabs
# expanded to 8 columns, the printer control codes named (<G> <H> ESC G/H,
# <SI>, <DC2>, <FF>). With -p the codes are left out, so the columns line up
# as on paper.
#   scripts/show-sheet.sh [-p] tests/golden/print/solar-1990-11.prn...
set -eu
plain=0
if [ "${1:-}" = "-p" ]; then plain=1; shift; fi
[ $# -ge 1 ] || { echo "usage: $0 [-p] sheet.prn..." >&2; exit 2; }
for f in "$@"; do
    [ $# -gt 1 ] && printf '==> %s <==\n' "$f"
    # Control codes are the same bytes in CP437 and ASCII, so sed them first.
    if [ $plain = 1 ]; then
        LC_ALL=C sed -e 's/\x1b[GH]//g' -e 's/[\x0f\x12\x0c]//g' "$f"
    else
        LC_ALL=C sed -e 's/\x1bG/<G>/g' -e 's/\x1bH/<H>/g' -e 's/\x0f/<SI>/g' -e 's/\x12/<DC2>/g' \
            -e 's/\x0c/<FF>/g' "$f"
    fi | iconv -f CP437 -t UTF-8 | expand -t 8
    echo
done
