# The calculator in a real terminal: F11 and Alt+- from the main menu, from a form
# field and from the diary, Esc back to the unchanged screen, and "/c" alone with the
# terminal given back.
source "$(dirname "$0")/lib.sh"

TITLE="CALCULADORA ZORANTE-KIP"

still() { e2e_screen | sed '23d'; }    # row 23 holds the running clock

e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_settled before still

e2e_keys F11
e2e_wait_for "$TITLE"
e2e_wait_for "BARRA"
e2e_keys -l '5+3*2-4/'
e2e_wait_for "3.25"
e2e_keys Escape
e2e_wait_gone "$TITLE"
e2e_expect "$before" "the menu is not as it was after the calculator" still
e2e_pass "F11 opens the calculator, 5+3*2-4/ shows 3.25, Esc gives the menu back unchanged"

# F1 in the calculator shows its own help; afterwards F1 in the menu the menu's.
e2e_keys F11
e2e_wait_for "$TITLE"
e2e_keys F1
e2e_wait_for "SUMA COMO UNA MAQUINA DE SUMAR"
e2e_keys Escape
e2e_wait_gone "SUMA COMO UNA MAQUINA DE SUMAR"
e2e_screen | grep -qF "$TITLE" || e2e_fail "the calculator did not stay after its help"
e2e_keys Escape
e2e_wait_gone "$TITLE"
e2e_keys F1
e2e_wait_for "DESDE AQUI SE ELIGE QUE HACER CON SUS DATOS."
e2e_keys Escape
e2e_wait_gone "DESDE AQUI SE ELIGE QUE HACER CON SUS DATOS."
e2e_pass "F1 in the calculator shows its help, and the menu keeps its own"

e2e_keys M--
e2e_wait_for "$TITLE"
e2e_keys Right Right Down
_e2e_until 5 eval 'e2e_row 6 | grep -qF "╔════"' || e2e_fail "the window did not move down"
e2e_row 6 | cut -c1-5 | grep -qF "╔" && e2e_fail "the window did not move right"
e2e_keys -l '2+'
e2e_keys r                  # Caps Lock is on: arrives as R
e2e_wait_for "1.41"
e2e_keys m                 # Caps Lock is on: arrives as M, the memory pop-up
e2e_wait_for "╔═════╗"
e2e_keys -l '+'
e2e_wait_for "M                   1.41"
e2e_keys Escape
e2e_wait_gone "$TITLE"
e2e_expect "$before" "the menu is not as it was after Alt+-" still
e2e_pass "Alt+- opens it too; it moves, takes a root and keeps a memory"

# The keypad gives digits and operators, as on a PC with Num Lock on: the program
# has put the terminal's keypad in application mode, so these keys arrive as their
# own sequences, not as the characters.
e2e_keys F11
e2e_wait_for "$TITLE"
[ "$(_e2e_tmux display-message -p '#{keypad_flag}')" = 1 ] || e2e_fail "the keypad is not in application mode"
e2e_keys KP1 KP2 KP. KP5 KP+ KP2 KP* KP5 KP/ KP1 KP-
e2e_wait_for "4.00"
e2e_row 8 | grep -qF "4.00" || e2e_fail "the keypad's sum is not on the accumulator line"
e2e_keys KPEnter
e2e_wait_for "EL IGUAL ES AUTOMATICO"
e2e_keys Escape
e2e_wait_gone "EL IGUAL ES AUTOMATICO"
e2e_keys Escape
e2e_wait_gone "$TITLE"
e2e_pass "the keypad's digits, point, operators and Enter work in the calculator"

# F12 opens the diary over the calculator; F11 there opens no second calculator.
e2e_keys F11
e2e_wait_for "$TITLE"
e2e_keys -l '8+'
e2e_wait_for "8.00"
e2e_keys F12
e2e_wait_for "Do│Lu│Ma"
unclocked() { e2e_screen | grep -v ':[0-5][0-9]:'; }
e2e_settled shown unclocked
# F11, then the month before and back again: once the month is back, F11 has been read,
# and a calculator it opened would have taken those keys.
month=$(e2e_row 8)
e2e_keys F11 PPage
_e2e_until 10 eval '[ "$(e2e_row 8)" != "$month" ]' || e2e_fail "F11 in the diary took the next key"
e2e_keys NPage
_e2e_until 10 eval '[ "$(e2e_row 8)" = "$month" ]' || e2e_fail "the diary did not come back to its month"
[ "$(unclocked)" = "$shown" ] || e2e_fail "F11 in the diary changed the screen"
e2e_keys Escape
e2e_wait_gone "Do│Lu│Ma"
e2e_screen | grep -qF "8.00" || e2e_fail "the calculator lost its total under the diary"
e2e_keys M-=
e2e_wait_for "Do│Lu│Ma"
e2e_keys Escape
e2e_wait_gone "Do│Lu│Ma"
e2e_keys Escape
e2e_wait_gone "$TITLE"
e2e_expect "$before" "the menu is not as it was after the diary" still
e2e_pass "F12 and Alt+= open the diary from the calculator, F11 there opens nothing"

# From a form field the calculator offers " I ", which hands the total to the field.
e2e_keys c                  # Caps Lock: CREA BASE
e2e_wait_for "ITEMS:"
e2e_keys F11
e2e_wait_for "$TITLE"
e2e_wait_for " I ▌"
e2e_keys -l '7+'
e2e_wait_for "7.00"
e2e_keys i
e2e_wait_gone "$TITLE"
e2e_wait_for "ITEMS:  [7 ]"
e2e_keys Escape
e2e_wait_for "MENU PRINCIPAL"
e2e_pass "from a form field, I puts the total into the field"

# The diary offers the calculator too; closing it shows the diary again.
e2e_keys F12
e2e_wait_for "Do│Lu│Ma"
e2e_keys F11
e2e_wait_for "$TITLE"
e2e_wait_for "BARRA"
e2e_screen | grep -qF " I ▌" && e2e_fail "the diary asked for a result"
e2e_keys -l '3+'
e2e_wait_for "3.00"
e2e_keys Escape
e2e_wait_gone "$TITLE"
e2e_screen | grep -qF "Do│Lu│Ma" || e2e_fail "the diary is gone after the calculator"
e2e_keys Escape
e2e_wait_gone "Do│Lu│Ma"
e2e_expect "$before" "the menu is not as it was after diary and calculator" still
e2e_pass "F11 in the diary opens the calculator over it"

# Alone with /c (a switch in any case): the program ends on Esc and the terminal is as it was.
e2e_launch "stty -g >before; $(e2e_command /c); echo \$? >status; stty -g >after"
e2e_wait_for "$TITLE"
e2e_keys -l '12 '
e2e_wait_for "-12.00"
e2e_keys BSpace
e2e_wait_for "-1.00"
e2e_keys Escape
e2e_gone 5
[ "$(cat "$E2E_DIR/status")" = 0 ] || e2e_fail "/c: exit status $(cat "$E2E_DIR/status")"
cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "/c: stty settings changed"
e2e_cursor | grep -q " 1$" || e2e_fail "/c: the cursor stays hidden"
e2e_pass "/c runs the calculator alone and gives the terminal back"

e2e_done
