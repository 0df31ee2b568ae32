# Modifying a record past the 99th in a real terminal: record 123 of 130 is the one
# replaced (the number form takes all three digits), every other record stays.
source "$(dirname "$0")/lib.sh"

rec() { printf '%-560s' "$1"; }
definition() { e2e_definition NO_HAY 1 130 NOMBRE; }

e2e_start
e2e_wait_for "MENU PRINCIPAL"
for i in $(seq 130); do rec "R$i"; done >"$E2E_DIR/MUCHOS.BDD"
definition >"$E2E_DIR/MUCHOS.IND"
cp "$E2E_DIR/MUCHOS.BDD" "$E2E_DIR/before.bdd"

e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_keys m; e2e_wait_for "INGRESE EL NUMERO DE REGISTRO A MODIFICAR"
e2e_keys 123 Enter
e2e_wait_for "ESC CANCELA REGISTRO  123"
e2e_keys -l nuevo; e2e_keys Enter
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "AGREGA REGISTROS"
{ for i in $(seq 122); do rec "R$i"; done; rec NUEVO; for i in $(seq 124 130); do rec "R$i"; done; } >"$E2E_DIR/want.bdd"
cmp "$E2E_DIR/want.bdd" "$E2E_DIR/MUCHOS.BDD" || e2e_fail "record 123 and only it should be NUEVO"
definition | cmp - "$E2E_DIR/MUCHOS.IND" || e2e_fail "the definition (count 130) changed"
e2e_pass "modify record 123 of 130"

e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
e2e_done
