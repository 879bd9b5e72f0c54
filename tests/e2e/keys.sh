#!/bin/bash
# Keys typed at the terminal reach the program as the old keyboard's
# bytes. $1: the terminal probe.
. "$(dirname "$0")/lib.sh"
probe=$1

e2e_start "$probe"
wait_for "PROBE"
n=0
# press KEY EXPECTED: sends one tmux key and waits until the probe shows it.
press() {
    n=$((n + 1))
    keys "$1"
    wait_for "K$n=$2" 5
}
press F1 "00 3B"
press Up "00 48"
press Down "00 50"
press Left "00 4B"
press Right "00 4D"
press PPage "00 49"
press NPage "00 51"
press Home "00 47"
press End "00 4F"
press KP5 "00 4C"
# The keypad's 4, 6 and + in tmux's application keypad mode (ESC O t, v, k).
press KP4 "34"
press KP6 "36"
press KP+ "2B"
press M-p "00 19"
press M-P "00 19"
press Enter "0D"
press BSpace "08"
press C-c "03"
press Escape "1B"
press 5 "35"
press + "2B"
press H "48"
press F2 "00 3C"
# Literal UTF-8 from a terminal sending eight-bit Alt: U+00F0.
n=$((n + 1)); keys -l $'\xc3\xb0'; wait_for "K$n=00 19" 5
n=$((n + 1)); keys -l "é"; wait_for "K$n=82" 5
# A byte that is no character in UTF-8 is dropped alone: the key after it
# counts. So too after a paste of 300 Latin-1 bytes in one go, which is no
# end of input either.
n=$((n + 1)); keys -H ff 78; wait_for "K$n=78" 5
latin1=(); for ((i = 0; i < 300; i++)); do latin1+=(e9); done
n=$((n + 1)); keys -H "${latin1[@]}" 79; wait_for "K$n=79" 5
# The bell reaches the terminal (tmux flags the window).
press b "62"
end=$((SECONDS + 5))
until [ "$("${T[@]}" display -p -t t '#{window_bell_flag}')" = 1 ]; do
    ((SECONDS < end)) || fail "no bell"
    sleep 0.05
done
keys q
wait_for "EXIT=0"
echo "PASS keys"
