# The main menu as a user meets it: the header, the four options with their marked
# letters, the running clock, a wrong key, the about box and back, Alt+1 as F1,
# and FINALIZA leaving the farewell header with the terminal as it was.
source "$(dirname "$0")/lib.sh"

still_sgr() { e2e_screen_sgr | sed '23d'; }   # row 23 holds the running clock

e2e_launch "stty -g >before; $(e2e_command); echo \$? >status; stty -g >after"
e2e_wait_for "BASE DE DATOS PERSONAL - MENU PRINCIPAL"
e2e_settled menu still_sgr
e2e_row 2 | grep -q "║ *BASE DE DATOS PERSONAL - MENU PRINCIPAL *║▒▒" || e2e_fail "header row 2"
e2e_row 4 | grep -qF "(C) ZUNDO SOFTWARE" || e2e_fail "credit on row 4"
for opt in "USA BASE" "CREA BASE" "FINALIZA" "ACERCA"; do
    e2e_screen | grep -qF "║ » $opt" || e2e_fail "option $opt"
done
row9=$(e2e_row 9)
[ "${row9:30:2}" = "╔╗" ] || e2e_fail "frame top at row 9, column 31"
e2e_row 16 | grep -qF "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒" || e2e_fail "shadow under the menu"
e2e_row 23 | grep -q "HORA :  [0-2][0-9]:[0-5][0-9]:[0-5][0-9]" || e2e_fail "clock"
e2e_pass "header, options and status box"

# The marked letters: bright red on black in the escape sequences of the pane.
marked=$(tmux -L "$E2E_SOCK" capture-pane -p -e | _e2e_pc_colours | sed -n 11p)
grep -q $'\e\\[[0-9;]*91[0-9;]*mU' <<<"$marked" || grep -q $'\e\\[[0-9;]*1;31[0-9;]*mU' <<<"$marked" \
    || grep -q $'\e\\[[0-9;]*31[0-9;]*mU' <<<"$marked" || e2e_fail "the U of USA BASE is not marked red: $marked"
e2e_pass "marked letters"

clock() { e2e_row 23 | grep -o "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"; }
t1=$(clock)
_e2e_until 3 eval '[ "$(clock)" != "$t1" ]' || e2e_fail "the clock did not advance ($t1)"
e2e_pass "the clock advances"

e2e_keys x
e2e_wait_for "UTILICE SOLAMENTE LAS LETRAS RESALTADAS"
e2e_wait_for "(LA PRIMERA DE CADA OPCION) o F12-F11"
e2e_wait_for "< OK >"
e2e_keys Enter
e2e_wait_gone "UTILICE SOLAMENTE"
e2e_screen | grep -qF "║ » USA BASE" || e2e_fail "menu after the message"
e2e_pass "a wrong key brings the message, Enter takes it away"

e2e_keys a
e2e_wait_for "ZORANTE-KIP"
e2e_wait_for "ACERCA DEL PROGRAMA"
e2e_screen | grep -qF "[CUALQUIER TECLA]" || e2e_fail "about box title"
e2e_screen | grep -qF "(C) ZUNDO SOFTWARE  VERSION 3.0" || e2e_fail "about box credit"
e2e_keys z
e2e_wait_for "MENU PRINCIPAL"
e2e_wait_gone "ZORANTE-KIP"
e2e_pass "about box and back"

# Alt+1 stands for F1: the help of the main menu; Esc ends it and the menu is
# still there and answers.
e2e_keys M-1
e2e_wait_for "ARRIBA, ABAJO, PGUP, PGDN, END, ENTER, ESC"
e2e_keys Escape
e2e_wait_gone "ARRIBA, ABAJO"
e2e_wait_for "MENU PRINCIPAL"
e2e_wait_for "║ » USA BASE"
e2e_keys x
e2e_wait_for "UTILICE SOLAMENTE"
e2e_keys Enter
e2e_wait_gone "UTILICE SOLAMENTE"
e2e_pass "Alt+1 opens the help as F1, the menu works after it"

# Alt+- stands for F11: the calculator, Esc closes it.
e2e_keys M--
e2e_wait_for "CALCULADORA"
e2e_keys Escape
e2e_wait_gone "CALCULADORA"
e2e_wait_for "║ » USA BASE"
e2e_pass "Alt+- opens the calculator as F11"

e2e_keys f
e2e_gone 10
[ "$(cat "$E2E_DIR/status")" = 0 ] || e2e_fail "exit status $(cat "$E2E_DIR/status")"
e2e_row 2 | grep -qF "GRACIAS POR USAR ESTE PROGRAMA" || e2e_fail "farewell header"
e2e_row 1 | grep -qF "╔" || e2e_fail "farewell frame"
cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "stty settings changed"
e2e_pass "FINALIZA leaves the header and the terminal as it was"

# The tail is read in capitals: /a is the diary alone; "/A " with its blank is no
# switch at all and gives the main menu.
e2e_start /a
e2e_wait_for "Do│Lu│Ma│Mi│Ju│Vi│Sa"
e2e_screen | grep -qF "MENU PRINCIPAL" && e2e_fail "/a showed the main menu"
e2e_keys Escape
e2e_gone 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "/a: exit status $E2E_STATUS"
e2e_start "/A "
e2e_wait_for "BASE DE DATOS PERSONAL - MENU PRINCIPAL"
e2e_wait_for "║ » USA BASE"
e2e_pass "/a runs the diary alone, \"/A \" starts normally"

e2e_done
