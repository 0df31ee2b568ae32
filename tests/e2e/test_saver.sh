# The screen saver in a real terminal. Slow (about 65 s): it waits out the idle
# minute of the main menu.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_wait_for "SISTEMA DE PROTECCION DE PANTALLA" 65
e2e_screen | grep -q "MENU PRINCIPAL" && e2e_fail "the menu is still on the screen"
e2e_screen | grep -q "PRESIONE UNA TECLA PARA CONTINUAR" || e2e_fail "no prompt line"
e2e_screen | grep -q "█████" || e2e_fail "no big digits"
e2e_pass "the saver starts after the idle minute"

# The digits tick: the screen changes from one second to the next.
a=$(e2e_screen); sleep 1.2; b=$(e2e_screen)
[ "$a" != "$b" ] || e2e_fail "the clock does not tick"
e2e_pass "the digits tick"

# A key brings the main menu back, and is used up (no wrong-key message).
e2e_keys x
e2e_wait_for "MENU PRINCIPAL"
e2e_wait_gone "SISTEMA DE PROTECCION"
sleep 0.5
e2e_screen | grep -q "UTILICE SOLAMENTE" && e2e_fail "the key reached the menu"
e2e_pass "a key brings the main menu back"

e2e_done
