# Records as a user loses and reads them: delete the first and the last record of
# a database written by hand (files checked byte for byte), a slow screen listing
# that pauses after each record, "/B" that ends at once when nothing matches, and
# the printer listing through a command, one that fails and one that hangs.
source "$(dirname "$0")/lib.sh"

rec() { printf '%-40s%-40s%480s' "$1" "$2" ""; }
definition() { e2e_definition NO_HAY 2 "$1" NOMBRE CIUDAD; }   # definition COUNT

e2e_start
e2e_wait_for "MENU PRINCIPAL"
{ rec ANA LIMA; rec LUIS PUNO; rec EVA ICA; rec JOSE TACNA; } >"$E2E_DIR/GENTE.BDD"
definition 4 >"$E2E_DIR/GENTE.IND"

delete() {  # delete NUMBER
    e2e_keys e; e2e_wait_for "ADVERTENCIA !!!"; e2e_keys x
    e2e_wait_for "INGRESE EL NRO DE REGISTRO"; e2e_keys "$1" Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
    e2e_wait_for "REGISTRO ELIMINADO,"; e2e_keys Enter
    e2e_wait_for "AGREGA REGISTROS"
}
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
delete 1
{ rec LUIS PUNO; rec EVA ICA; rec JOSE TACNA; rec JOSE TACNA; } >"$E2E_DIR/want.bdd"
cmp "$E2E_DIR/want.bdd" "$E2E_DIR/GENTE.BDD" || { od -A d -c "$E2E_DIR/GENTE.BDD"; e2e_fail "after deleting record 1"; }
definition 3 | cmp - "$E2E_DIR/GENTE.IND" || e2e_fail "count 3"
delete 3
cmp "$E2E_DIR/want.bdd" "$E2E_DIR/GENTE.BDD" || e2e_fail "deleting the last record moves nothing"
definition 2 | cmp - "$E2E_DIR/GENTE.IND" || e2e_fail "count 2"
e2e_keys e; e2e_wait_for "ADVERTENCIA !!!"; e2e_keys x
e2e_wait_for "INGRESE EL NRO DE REGISTRO"; e2e_keys 3 Enter
e2e_wait_for "INVALIDO"; e2e_keys Enter
e2e_wait_for "INGRESE EL NRO DE REGISTRO"; e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
definition 2 | cmp - "$E2E_DIR/GENTE.IND" || e2e_fail "a refused number changes nothing"
e2e_pass "delete the first and the last record; the number after the last is refused"

# "1- LENTO": about 2.2 seconds after each record.
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys l; e2e_wait_for "PANTALLA"; e2e_keys p; e2e_wait_for "1- LENTO"; e2e_keys 1
e2e_wait_for "NOMBRE : LUIS"
sleep 1
e2e_screen | grep -qF "REGISTRO :  2" && e2e_fail "record 2 came before the pause"
e2e_wait_for "CIUDAD : ICA" 4
e2e_screen | grep -qF "PRESIONE UNA TECLA" && e2e_fail "the end came before the last pause"
e2e_wait_for "PRESIONE UNA TECLA" 4
e2e_row 5 | grep -qF "░╔═" || e2e_fail "the frame's top line"
e2e_keys x; e2e_wait_for "AGREGA REGISTROS"
e2e_pass "slow screen listing"
e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10

# "/B" without a match: the message, then the end, with no key to wait for.
saved=$(mktemp -d); cp "$E2E_DIR"/GENTE.* "$saved"
trap 'rm -rf "$saved"; e2e_stop' EXIT
e2e_launch "cp $(printf %q "$saved")/GENTE.* . && printf 'ANTES\n' && $(e2e_command /b1nadie)"
e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "NO HAY COINCIDENCIAS"
e2e_row 1 | grep -qF "REGISTROS :  2" || e2e_fail "the count line"
e2e_keys Enter
e2e_gone 5
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_row 1 | grep -qF "ANTES" || e2e_fail "the screen from before"
e2e_pass "/B without a match ends at once"

# The printer listing of GENTE through ZORANTE_PRINTER: a command gets the table in
# CR LF lines; a command that fails, and one that never reads, reach the error
# handler with their printer numbers in a few seconds and leave no process behind.
print_with() {  # print_with TARGET
    E2E_ENV=("ZORANTE_PRINTER=$1")
    e2e_launch "cp $(printf %q "$saved")/GENTE.* . && exec $(e2e_command)"
    e2e_wait_for "MENU PRINCIPAL"
    e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
    e2e_keys l; e2e_wait_for "IMPRESORA"; e2e_keys i
}
print_with '|cat >PIPED.TXT'
e2e_wait_for "MENU PRINCIPAL"
printf '\r\nNOMBRE CIUDAD \r\nLUIS   PUNO   \r\nEVA    ICA    \r\n' >"$E2E_DIR/want.txt"
_e2e_until 5 cmp -s "$E2E_DIR/want.txt" "$E2E_DIR/PIPED.TXT"
cmp "$E2E_DIR/want.txt" "$E2E_DIR/PIPED.TXT" || { od -c "$E2E_DIR/PIPED.TXT"; e2e_fail "the command's lines"; }
e2e_keys f; e2e_gone 10
e2e_pass "a printer command gets the table in CR LF lines"
for case in '|false:25' '|sleep 30:24'; do
    print_with "${case%:*}"
    start=$(date +%s)
    e2e_wait_for "ANOTE ESTE NUMERO:  ${case##*:}" 10
    [ $(($(date +%s) - start)) -le 7 ] || e2e_fail "${case%:*} took too long"
    [ -z "$(ps --ppid "$(e2e_pid)" -o pid= 2>/dev/null)" ] || e2e_fail "${case%:*} left its process"
    e2e_keys Enter; e2e_wait_for "MENU PRINCIPAL"
    e2e_keys u; e2e_wait_for "ELIJA"   # the program answers; no database is chosen
    e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
    e2e_pass "printer ${case%:*} reaches the error handler with ${case##*:}"
done
e2e_done
