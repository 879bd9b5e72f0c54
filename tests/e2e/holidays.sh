#!/bin/bash
# The official days off in the real program, with the tests' own 2026
# schedule as a user's file: the almanac marks February 2026 in colour, 6
# brings the selected day's row, the Chinese screen shows 休 and 班; a file
# broken as a hand edit leaves it (a trailing comma) gives the status line's
# notice and, once the terminal is back, its line on the standard error; the
# tools answer from the same file.
# $1: the program, $2: the folder of the fixture.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/run_lib.sh"
prog=$1
data="$E2E_DIR/data"
mkdir -p "$data/vemo/holidays"
cp "$2/2026.json" "$data/vemo/holidays/2026.json"
user=(XDG_DATA_HOME="$data" XDG_DATA_DIRS="$E2E_DIR/none")

# February 2026 on the screen of an option: the row of days off from the
# 15th, the 14th a workday; the day off bright white and the workday magenta
# (their cells as grep patterns of the coloured text); 6 onto the 14th and
# the 15th brings each one's row.
marked_month() {
    local option=$1 days_off=$2 workday=$3 off_cell=$4 work_cell=$5 work_row=$6 off_row=$7
    run_start "${user[@]}" LANG=C.UTF-8 "$prog" "$option" 2026-02
    wait_for "$days_off"
    wait_for "$workday"
    screen_sgr | grep -q $'\e\\[97m'"$off_cell" || fail "$option: no colour of its own for a day off"
    screen_sgr | grep -q $'\e\\[95m'"$work_cell" || fail "$option: no colour of its own for a workday"
    for ((i = 0; i < 13; i++)); do keys 6; done
    wait_for "$work_row"
    keys 6
    wait_for "$off_row"
    keys x
    run_back 0 "$option with a schedule"
}
marked_month --almanac " o15[28]o*16[29]o*17[>1]o+18[ 2] o19[ 3] o20[ 4] o21[ 5]" "13[26] w14[27]" \
    ' o15\[28\]' ' w14\[27\]' "w Workday: Spring Festival" "o Day off: Spring Festival"
# The Chinese screen: 休 and 班 before the digits, and the rows in Chinese.
marked_month --chinese "休15廿八休16除夕休17春节休18雨水休19初三休20初四休21初五" "13廿六班14廿七" \
    '休15廿八' '班14廿七' "班 春节" "休 春节"

# A trailing comma after the last day, as an editor leaves it.
sed -i 's/"2026-10-10", "isOffDay": false}/&,/' "$data/vemo/holidays/2026.json"
err="$E2E_DIR/err"
run_start "${user[@]}" sh -c 'exec "$0" --almanac 2026-02 2> "$1"' "$prog" "$err"
wait_for "2026.json: not JSON (line 45, column 3); its days off are not shown"
screen | grep -qF "o15[28]" && fail "a day of a bad file is marked"
keys 6
wait_for "F1-Help"
keys x
run_back 0 "the almanac with a bad schedule"
[ "$(cat "$err")" = "vemo: $data/vemo/holidays/2026.json: not JSON (line 45, column 3)" ] ||
    fail "the standard error holds: $(cat "$err")"

# The tools: --date answers with status 0, --holidays fails with 2.
out=$(env "${user[@]}" "$prog" --date 2026-02-15 --json 2> "$err")
[ $? -eq 0 ] && [[ "$out" == *',"holiday":null}' ]] || fail "--date with a bad file: $out"
env "${user[@]}" "$prog" --holidays 2026 > /dev/null 2> "$err"
[ $? -eq 2 ] || fail "--holidays with a bad file did not end with status 2"
cp "$2/2026.json" "$data/vemo/holidays/2026.json"
out=$(env "${user[@]}" "$prog" --date 2026-02-15 --json)
[[ "$out" == *',"holiday":{"name":"春节","off":true}}' ]] || fail "--date: $out"
env "${user[@]}" "$prog" --holidays 2027 > /dev/null 2> "$err"
[ $? -eq 1 ] && grep -qF "put 2027.json of the holiday-cn project" "$err" || fail "--holidays 2027: $(cat "$err")"
echo "PASS holidays"
