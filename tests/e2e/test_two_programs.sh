# Two terminals on one folder, one database chosen in both: the second is told it
# is in use and writes nothing; once the first has left it (another database
# chosen, the program killed, the program ended) the second can choose it. Records
# added in each in turn are all there.
source "$(dirname "$0")/lib.sh"

rec() { printf '%-560s' "$1"; }
definition() { e2e_definition NO_HAY 1 "$1" NOMBRE; }   # definition COUNT
check() {  # check NAME...: GENTE holds exactly these records, counted
    local want n=0
    want=$(mktemp)
    for name in "$@"; do rec "${name^^}"; n=$((n + 1)); done >"$want"   # typed, stored in capitals
    cmp -s "$want" "$E2E_DIR/GENTE.BDD" || { od -A d -c "$E2E_DIR/GENTE.BDD" | head; rm -f "$want"; e2e_fail "GENTE.BDD is not: $*"; }
    definition "$n" | cmp -s - "$E2E_DIR/GENTE.IND" || { rm -f "$want"; e2e_fail "GENTE.IND does not count $n"; }
    rm -f "$want"
}
add() {  # add NAME COUNT: in the database menu of a database of COUNT records,, one record, then back to the main menu
    e2e_keys a; e2e_wait_for "ESC CANCELA REGISTRO"
    e2e_keys -l "$1"; e2e_keys Enter; e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
    e2e_wait_for "ESC CANCELA REGISTRO  $(($2 + 2))"; e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
}
refused() {  # refused: "USA BASE" of GENTE is told it is in use, and comes back
    e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
    e2e_wait_for "ESA BASE DE DATOS ESTA EN USO"
    e2e_screen | grep -qF "EN OTRA VENTANA" || e2e_fail "the message's second line"
    e2e_keys Enter; e2e_wait_for "MENU PRINCIPAL"
    e2e_wait_gone "EN USO"
}

e2e_start
e2e_wait_for "MENU PRINCIPAL"
definition 0 >"$E2E_DIR/GENTE.IND"
definition 0 >"$E2E_DIR/OTRA.IND"
e2e_second
e2e_in_second e2e_wait_for "MENU PRINCIPAL"

e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_in_second refused
e2e_in_second e2e_keys c; e2e_in_second e2e_wait_for "CREACION DE BASE DE DATOS"
e2e_in_second e2e_keys 1 Enter; e2e_in_second e2e_wait_for "ITEM 1"
e2e_in_second e2e_keys -l nombre; e2e_in_second e2e_keys Enter
e2e_in_second e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_in_second e2e_keys a
e2e_in_second e2e_wait_for "INGRESE EL NOMBRE DE LA BASE"
e2e_in_second e2e_keys -l gente; e2e_in_second e2e_keys Enter
e2e_in_second e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_in_second e2e_keys a
e2e_in_second e2e_wait_for "ESE ARCHIVO YA EXISTE"; e2e_in_second e2e_keys s
e2e_in_second e2e_wait_for "ESA BASE DE DATOS ESTA EN USO"
e2e_in_second e2e_keys Enter; e2e_in_second e2e_wait_for "MENU PRINCIPAL"
definition 0 | cmp -s - "$E2E_DIR/GENTE.IND" || e2e_fail "a create over GENTE in use wrote"
[ -e "$E2E_DIR/GENTE.BDD" ] && e2e_fail "a data file from nowhere"
e2e_pass "the second program is told the database is in use, and writes nothing"

add ana 0
check ana
e2e_in_second refused   # at the main menu the first still has it chosen
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys c; e2e_wait_for "ELIJA"; e2e_keys Down Enter; e2e_wait_gone "ELIJA"; e2e_wait_for "AGREGA REGISTROS"
e2e_in_second e2e_keys u; e2e_in_second e2e_wait_for "ELIJA"; e2e_in_second e2e_keys Enter
e2e_in_second e2e_wait_for "AGREGA REGISTROS"
e2e_in_second add luis 1
check ana luis
e2e_pass "once the first has chosen another database, the second adds to it"

# The first, refused going back, stays in OTRA with nothing asked.
e2e_keys c; e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "ESA BASE DE DATOS ESTA EN USO"; e2e_keys Enter
e2e_wait_gone "EN USO"; e2e_wait_for "AGREGA REGISTROS"
second=$(e2e_in_second e2e_pid) || e2e_fail "no second program to kill"
kill -KILL "$second"
gone() { ! kill -0 "$second" 2>/dev/null; }
_e2e_until 5 gone || e2e_fail "the killed program is still there"
e2e_keys c; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_gone "ELIJA"
e2e_settled shown e2e_screen
grep -qF "EN USO" <<<"$shown" && e2e_fail "GENTE still in use after the kill"
e2e_wait_for "AGREGA REGISTROS"
add eva 2
check ana luis eva
e2e_pass "a program killed with SIGKILL leaves no lock behind"

e2e_second
e2e_in_second e2e_wait_for "MENU PRINCIPAL"
e2e_in_second refused
e2e_keys f; e2e_gone 10
e2e_in_second e2e_keys u; e2e_in_second e2e_wait_for "ELIJA"; e2e_in_second e2e_keys Enter
e2e_in_second e2e_wait_for "AGREGA REGISTROS"
e2e_in_second add jose 3
check ana luis eva jose
e2e_in_second e2e_keys f; e2e_in_second e2e_gone 10
e2e_pass "after the first has ended, the second chooses the database; four records, none lost"
e2e_done
