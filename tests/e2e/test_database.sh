# A database as a user makes and uses one: create it with a password, add three
# records, search, modify, delete, list on the screen and on the printer (a file),
# search once more with "/B", and compare the files on disk byte for byte.
# Caps Lock is on once the header is drawn: letters typed small arrive in capitals.
source "$(dirname "$0")/lib.sh"

E2E_ENV=(ZORANTE_PRINTER=LISTADO.TXT)
e2e_launch "$(e2e_command); echo \$? >status"
e2e_wait_for "MENU PRINCIPAL"

# Create AMIGOS: two fields, password CLAVE.
e2e_keys c;           e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"
e2e_keys 2 Enter;     e2e_wait_for "ITEM 2"
e2e_keys -l nombre; e2e_keys Enter; e2e_keys -l tel; e2e_keys Enter
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "INGRESE EL NOMBRE DE LA BASE"
e2e_keys -l amigos; e2e_keys Enter
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys a
e2e_wait_for "INGRESE LA CONTRASEÑA"; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "RE-INGRESE LA CONTRASEÑA"; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "MENU PRINCIPAL"
[ -f "$E2E_DIR/AMIGOS.IND" ] || e2e_fail "AMIGOS.IND was not written"
e2e_pass "created AMIGOS with a password"

# Open it: a wrong password is asked again, the right one opens the menu.
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "INGRESE LA CLAVE DE ACCESO"; e2e_keys -l otra; e2e_keys Enter
# F1 after it: once its help is up, the wrong password has been answered.
e2e_keys F1; e2e_wait_for "ARRIBA, ABAJO"; e2e_keys Escape; e2e_wait_gone "ARRIBA, ABAJO"
e2e_wait_for "INGRESE LA CLAVE DE ACCESO"
_e2e_has "AGREGA REGISTROS" && e2e_fail "a wrong password opened the database"
e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "AGREGA REGISTROS"
e2e_pass "password asked again, then accepted"

add() {
    e2e_wait_for "ESC CANCELA REGISTRO  $1"
    e2e_keys -l "$2"; e2e_keys Enter; e2e_keys -l "$3"; e2e_keys Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
}
e2e_keys a
add 1 ana 111
add 2 "luis perez" 222
add 3 eva 333
e2e_wait_for "ESC CANCELA REGISTRO  4"
e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
e2e_pass "three records added"

# Back in without the password; search field 1 for PEREZ.
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys b; e2e_wait_for "INGRESE EL NRO. DE CAMPO"
e2e_wait_row 11 " 1  - NOMBRE-------->"
e2e_keys 1 Enter; e2e_wait_for "INGRESE LO QUE QUIERA BUSCAR"
e2e_keys -l perez; e2e_keys Enter
e2e_wait_for "REGISTRO :  2"
e2e_wait_for "NOMBRE : LUIS PEREZ"
e2e_screen | grep -qF "REGISTRO :  1 " && e2e_fail "record 1 listed"
e2e_keys x; e2e_wait_for "INGRESE EL NRO. DE CAMPO"
e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
e2e_pass "search"

# Modify record 3, delete record 1.
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys m; e2e_wait_for "INGRESE EL NUMERO DE REGISTRO A MODIFICAR"
e2e_keys 3 Enter
add 3 "eva maria" 333
e2e_wait_for "AGREGA REGISTROS"
e2e_keys e; e2e_wait_for "ADVERTENCIA"; e2e_keys x
e2e_wait_for "INGRESE EL NRO DE REGISTRO"; e2e_keys 1 Enter
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "REGISTRO ELIMINADO,"; e2e_keys Enter
e2e_wait_for "AGREGA REGISTROS"
e2e_pass "modify and delete"

# List on the screen, then on the printer.
e2e_keys l; e2e_wait_for "PANTALLA"; e2e_keys p
e2e_wait_for "4- CONTINUO"; e2e_keys 4
e2e_wait_for "PRESIONE UNA TECLA"
e2e_screen | grep -qF "REGISTROS :  2" || e2e_fail "count line"
e2e_screen | grep -qF "NOMBRE : EVA MARIA" || e2e_fail "record on the screen"
e2e_keys x; e2e_wait_for "AGREGA REGISTROS"
e2e_keys l; e2e_wait_for "IMPRESORA"; e2e_keys i
e2e_wait_for "MENU PRINCIPAL"
e2e_pass "listings"

# A second database without a password: changing to it asks nothing, changing
# back to AMIGOS asks its password again; then BANCO is replaced.
newbase() {  # newbase FIELD NAME
    e2e_keys c; e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"; e2e_keys 1 Enter
    e2e_wait_for "ITEM 1"; e2e_keys -l "$1"; e2e_keys Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
    e2e_wait_for "INGRESE EL NOMBRE DE LA BASE"
    e2e_wait_for "[ESC - CANCELA]"
    e2e_keys -l "$2"; e2e_keys Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
}
newbase cuenta banco
e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys n; e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys c; e2e_wait_for "ELIJA"; e2e_keys Down Enter
e2e_wait_for "AGREGA REGISTROS"
e2e_keys a; e2e_wait_for "ESC CANCELA REGISTRO  1"
e2e_wait_row 2 "BANCO\.IND"
e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys c; e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "INGRESE LA CLAVE DE ACCESO"; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "AGREGA REGISTROS"; e2e_keys r; e2e_wait_for "MENU PRINCIPAL"
newbase saldo banco
e2e_wait_for "DESEA REEMPLAZARLO"; e2e_keys s
e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys n; e2e_wait_for "MENU PRINCIPAL"
{ printf '\x06\x00NO_HAY'; head -c 120 /dev/zero
  printf '\x00\x00\x80\x3f'; head -c 124 /dev/zero
  head -c 256 /dev/zero                        # count 0, empty slot 4
  printf '\x05\x00SALDOA'; } >"$E2E_DIR/want.ind"   # the last A is left from CUENTA
cmp "$E2E_DIR/want.ind" "$E2E_DIR/BANCO.IND" || { od -A d -t x1 "$E2E_DIR/BANCO.IND"; e2e_fail "BANCO.IND"; }
e2e_pass "a database without password, changing between the two, replacing one"

e2e_keys f; e2e_gone 10

# The files, byte for byte.
zeros() { head -c "$1" /dev/zero; }
blanks() { printf "%*s" "$1" ""; }
field() { printf "%-40s" "$1"; }
{ printf '\x05\x00CLAVE'; zeros 121
  printf '\x00\x00\x00\x40'; zeros 124        # 2 fields
  printf '\x00\x00\x00\x40'; zeros 124        # 2 records after the delete
  printf '\x00\x00'; zeros 126
  printf '\x06\x00NOMBRE'; zeros 120
  printf '\x03\x00TEL'; } >"$E2E_DIR/want.ind"
{ field "LUIS PEREZ"; field 222; blanks 480
  field "EVA MARIA"; field 333; blanks 480
  field "EVA MARIA"; field 333; blanks 480; } >"$E2E_DIR/want.bdd"
printf '\r\nNOMBRE     TEL \r\nLUIS PEREZ 222 \r\nEVA MARIA  333 \r\n' >"$E2E_DIR/want.txt"
cmp "$E2E_DIR/want.ind" "$E2E_DIR/AMIGOS.IND" || { od -A d -c "$E2E_DIR/AMIGOS.IND" | head -20; e2e_fail "AMIGOS.IND"; }
cmp "$E2E_DIR/want.bdd" "$E2E_DIR/AMIGOS.BDD" || e2e_fail "AMIGOS.BDD"
cmp "$E2E_DIR/want.txt" "$E2E_DIR/LISTADO.TXT" || { od -c "$E2E_DIR/LISTADO.TXT"; e2e_fail "printer file"; }
e2e_pass "definition, data and printer files byte for byte"

# One search from the command line, in the same folder.
# (a new run starts in a fresh folder: the database goes with it)
saved=$(mktemp -d); cp "$E2E_DIR"/AMIGOS.* "$saved"/
e2e_launch "cp $(printf %q "$saved")/AMIGOS.* . && $(e2e_command /b1maria)"
e2e_wait_for "ELIJA"; rm -rf "$saved"; e2e_keys Enter
# The switch blanks the screen in black on black first: the help line drawn over
# it stays invisible, so the label is what shows.
e2e_wait_for "CLAVE:  ["; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "REGISTRO :  2"
e2e_screen | grep -qF "REGISTROS :  2" || e2e_fail "/B count line"
e2e_screen | grep -qF "NOMBRE : EVA MARIA" || e2e_fail "/B match"
e2e_keys x; e2e_gone 10
e2e_pass "/B lists the match and ends"
e2e_done
