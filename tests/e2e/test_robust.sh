#!/usr/bin/env bash
# Bad input at the main menu: 64 KiB of random bytes pasted into the terminal leave
# the program running and answering its keys, and a pasted text reaches a field whole.
source "$(dirname "$0")/lib.sh"

# Random bytes, less the terminal's own signal keys (Ctrl+C, Ctrl+Z, Ctrl+\ end or
# stop any program) and the letter that chooses "FINALIZA", which would end it as
# asked.
noise=$(mktemp)
head -c 65536 /dev/urandom | tr -d '\003\032\034Ff' > "$noise"

e2e_start
e2e_wait_for "BASE DE DATOS PERSONAL - MENU PRINCIPAL" 10
pid=$(e2e_pid)
_e2e_tmux load-buffer -b noise "$noise"
_e2e_tmux paste-buffer -b noise -d
rm -f "$noise"

# Wait until the program has taken in the flood: the screen stops changing (a
# running clock aside).
last="" same=0
for _ in $(seq 1 120); do
    sleep 0.5
    now=$(e2e_screen | grep -v '[0-9]:[0-5][0-9]:[0-5][0-9]')
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    [ $same -ge 4 ] && break
done
kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended under the pasted bytes"
e2e_pass "the program is still running after 64 KiB of random bytes"

# Find the way back to the main menu from wherever the bytes led.
for _ in $(seq 1 20); do
    if _e2e_has "» ACERCA" && _e2e_has "HORA :"; then break; fi
    if _e2e_has "RETROCEDE A MENU PRINCIPAL"; then e2e_keys r; else e2e_keys Escape; fi
    sleep 0.7
done
e2e_wait_for "» ACERCA" 5
e2e_keys a
e2e_wait_for "ZORANTE-KIP" 5
e2e_keys Enter
e2e_wait_for "» ACERCA" 5
e2e_pass "it answers its keys afterwards (about box and back)"

# A pasted text longer than the keyboard buffer reaches the diary's note whole.
e2e_keys F12
e2e_wait_for "║Do│Lu│Ma" 5
e2e_keys Enter
e2e_wait_for "MENSAJE : [" 5
_e2e_tmux set-buffer -b note "uno dos tres cuatro cinco seis"
_e2e_tmux paste-buffer -b note -d
e2e_wait_for "UNO DOS TRES CUATRO CINCO SEIS" 5
e2e_pass "a 30-character paste arrives whole in a field"
e2e_done
