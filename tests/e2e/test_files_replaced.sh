# Files put back from a copy by another program while this one runs (a backup
# restored with mv over the database): the next add reads and writes the files
# now under the names, and the files that were there before keep their bytes.
source "$(dirname "$0")/lib.sh"

rec() { printf '%-40s%-40s%480s' "$1" "$2" ""; }
definition() { e2e_definition NO_HAY 2 "$1" NOMBRE CIUDAD; }   # definition COUNT

e2e_start
e2e_wait_for "MENU PRINCIPAL"
{ rec ANA LIMA; rec LUIS PUNO; } >"$E2E_DIR/GENTE.BDD"
definition 2 >"$E2E_DIR/GENTE.IND"
mkdir "$E2E_DIR/copia" "$E2E_DIR/antes"   # folders of their own: no databases of the program
cp "$E2E_DIR/GENTE.BDD" "$E2E_DIR/GENTE.IND" "$E2E_DIR/copia/"

add() {  # add NUMBER NAME CITY: the form of that record filled and accepted
    e2e_wait_for "ESC CANCELA REGISTRO  $1"
    e2e_keys -l "$2"; e2e_keys Enter; e2e_keys -l "$3"; e2e_keys Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
}
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_keys a
add 3 eva ica
e2e_wait_for "ESC CANCELA REGISTRO  4"; e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"

# The copy put back over both names; the files of before stay reachable by links.
ln "$E2E_DIR/GENTE.BDD" "$E2E_DIR/GENTE.IND" "$E2E_DIR/antes/"
mv "$E2E_DIR/copia/GENTE.BDD" "$E2E_DIR/copia/GENTE.IND" "$E2E_DIR/"

e2e_keys u; e2e_wait_for "AGREGA REGISTROS"   # still the chosen database
e2e_keys a
add 3 jose tacna
e2e_wait_for "ESC CANCELA REGISTRO  4"; e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
{ rec ANA LIMA; rec LUIS PUNO; rec JOSE TACNA; } | cmp - "$E2E_DIR/GENTE.BDD" ||
    e2e_fail "the record went elsewhere than the file put back"
definition 3 | cmp - "$E2E_DIR/GENTE.IND" || e2e_fail "the count of the file put back"
{ rec ANA LIMA; rec LUIS PUNO; rec EVA ICA; } | cmp - "$E2E_DIR/antes/GENTE.BDD" ||
    e2e_fail "the file of before was written after it was replaced"
definition 3 | cmp - "$E2E_DIR/antes/GENTE.IND" || e2e_fail "the definition of before was changed"
e2e_pass "a database put back from a copy while the program runs: the next add goes to it"

e2e_keys f; e2e_gone 10
e2e_done
