# Help in a real terminal: F1 and Alt+1 in the main menu show the main menu's
# topic, the list pages and Esc gives the menu back as it was, colours included;
# "USA BASE" in a folder without databases says so and comes back to the main
# menu; the calculator and the diary from a form field give the form back; a
# mouse click (the driver on) ends a form field, which is edited again with its
# text.
source "$(dirname "$0")/lib.sh"

E2E_ENV=(ZORANTE_MOUSE=1)
still() { e2e_screen | sed '23d'; }   # row 23 holds the clock
still_sgr() { e2e_screen_sgr | sed '23d'; }

e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_settled menu still
e2e_settled menu_sgr still_sgr

for k in F1 M-1; do
    e2e_keys "$k"
    e2e_wait_for "ARRIBA, ABAJO, PGUP, PGDN, END, ENTER, ESC"
    e2e_wait_for "SOLO SIRVEN LAS LETRAS RESALTADAS"
    e2e_keys NPage
    e2e_wait_for "TECLAS QUE SIRVEN EN TODOS LOS MENUS"
    e2e_keys End
    e2e_wait_for "ENTER O ESC PARA SALIR"
    e2e_keys PPage
    e2e_wait_gone "ENTER O ESC PARA SALIR"
    e2e_keys Home
    e2e_wait_for "MENU PRINCIPAL  "
    e2e_keys Escape
    e2e_wait_gone "ARRIBA, ABAJO, PGUP"
    e2e_expect "$menu" "$k: the main menu did not come back unchanged" still
    e2e_expect "$menu_sgr" "$k: the main menu's colours changed" still_sgr
    e2e_pass "$k shows the main menu's help; Esc brings the menu back"
done

e2e_keys u
e2e_wait_for "NO EXISTEN BASES DE DATOS DEFINIDAS"
e2e_wait_for "ELIJA LA OPCION CREA BASE"
e2e_keys Enter
e2e_wait_gone "NO EXISTEN BASES"
e2e_wait_for "MENU PRINCIPAL"
e2e_wait_for "USA BASE"
e2e_pass "USA BASE without databases: the message, then the main menu"

# Help for a form's topic: CREA BASE asks the number of fields.
e2e_keys c
e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"
e2e_keys F1
e2e_wait_for "CANTIDAD DE ITEMS"
e2e_wait_for "DE 1 A 14"
e2e_keys Escape
e2e_wait_gone "ARRIBA, ABAJO, PGUP"
e2e_pass "F1 in the number-of-fields form shows its topic"

# The calculator and the diary from the field (and their Alt keys) give the form back.
e2e_settled form e2e_screen
for k in F11 M-- F12 M-=; do
    e2e_keys "$k"
    case $k in
        F11|M--) e2e_wait_for "CALCULADORA ZORANTE-KIP" ;;
        *) e2e_wait_for "$(date +%Y)" ;;
    esac
    e2e_keys Escape
    e2e_expect "$form" "$k: the form did not come back as it was" e2e_screen
done
e2e_pass "F11, Alt+-, F12 and Alt+= in a field give the form back"

# A click anywhere ends the field; the form edits it again, text kept, blanks after it.
e2e_keys 3
e2e_wait_for "ITEMS:  [3"
e2e_row 11 | grep -q "ITEMS:  \[3░\]" || e2e_fail "the typed digit is not followed by the fill"
e2e_keys -l $'\e[<0;60;20M'
e2e_keys -l $'\e[<0;60;20m'
e2e_wait_for "ITEMS:  [3 ]"
e2e_keys 4
e2e_wait_for "ITEMS:  [34]"
e2e_pass "a click ends the field and the form keeps its text"

e2e_keys Escape
e2e_wait_for "MENU PRINCIPAL"
e2e_pass "Esc leaves the form"

e2e_keys f
e2e_gone 10
e2e_done
