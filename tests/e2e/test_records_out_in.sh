# Records out and in from the shell, on a database made through the menus: the
# export read back by Python's csv module, an import into a new database that
# gives the same data file byte for byte, the password asked on the terminal with
# echo off, a database in use refused, and usage errors that leave the terminal be.
source "$(dirname "$0")/lib.sh"

KEEP=$(mktemp -d "${TMPDIR:-/tmp}/zorante-e2e-keep.XXXXXX")
trap 'e2e_stop; rm -rf "$KEEP"' EXIT
cli() { (cd "$KEEP" && setsid -w env LANG=C.UTF-8 "$E2E_BIN" "$@" </dev/null); }

# AMIGOS: three fields, password CLAVE, three records with ñ, accents and commas.
e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_keys c;           e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"
e2e_keys 3 Enter;     e2e_wait_for "ITEM 3"
for n in nombre ciudad nota; do e2e_keys -l "$n"; e2e_keys Enter; done
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "INGRESE EL NOMBRE DE LA BASE"; e2e_keys -l amigos; e2e_keys Enter
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys a
e2e_wait_for "INGRESE LA CONTRASEÑA"; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "RE-INGRESE LA CONTRASEÑA"; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "INGRESE LA CLAVE DE ACCESO"; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "AGREGA REGISTROS"; e2e_keys a
add() {
    e2e_wait_for "ESC CANCELA REGISTRO  $1"; shift
    local v; for v in "$@"; do e2e_keys -l "$v"; e2e_keys Enter; done
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
}
add 1 "josé peña" "córdoba" "calle 1, piso 2"
add 2 "ñandú" "" 'dijo "sí"'
add 3 "ana" "san martín" ""
e2e_wait_for "ESC CANCELA REGISTRO  4"; e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
e2e_keys f; e2e_gone 10
cp "$E2E_DIR"/AMIGOS.* "$KEEP"/
e2e_pass "AMIGOS made through the menus"

# Out: CSV that a spreadsheet reader takes as it is; without a password, nothing.
out=$(cli --export AMIGOS 2>&1); st=$?
[ "$st" = 2 ] || e2e_fail "export without a password: status $st"
[ "$out" = "zorante: AMIGOS tiene clave: escribala en la terminal o en ZORANTE_PASSWORD" ] || e2e_fail "message: $out"
ZORANTE_PASSWORD=clave cli --export AMIGOS >"$KEEP/amigos.csv" || e2e_fail "export failed"
python3 - "$KEEP/amigos.csv" <<'PY' || e2e_fail "Python's csv module read something else"
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
want = [["NOMBRE", "CIUDAD", "NOTA"],
        ["JOSé PEÑA", "CóRDOBA", "CALLE 1, PISO 2"],
        ["ÑANDú", "", 'DIJO "Sí"'],
        ["ANA", "SAN MARTíN", ""]]
if rows != want:
    print(rows, file=sys.stderr)
    sys.exit(1)
PY
ZORANTE_PASSWORD=clave cli --export AMIGOS --format json | python3 -c '
import json, sys
r = json.load(sys.stdin)
assert r[1] == {"registro": 2, "NOMBRE": "ÑANDú", "CIUDAD": "", "NOTA": "DIJO \"Sí\""}, r
' || e2e_fail "JSON"
e2e_pass "export read back by Python's csv and json modules"

# In: a new database from the export, the same data file byte for byte.
cli --import COPIA amigos.csv --create 2>"$KEEP/err" || e2e_fail "import failed: $(cat "$KEEP/err")"
[ "$(cat "$KEEP/err")" = "zorante: COPIA: 3 registros agregados (3 en total)" ] || e2e_fail "import said $(cat "$KEEP/err")"
cmp "$KEEP/AMIGOS.BDD" "$KEEP/COPIA.BDD" || e2e_fail "the data files differ"
[ "$(cli --list)" = "$(printf 'AMIGOS\t3 campos\t3 registros\tcon clave\tNOMBRE\tCIUDAD\tNOTA\nCOPIA\t3 campos\t3 registros\tsin clave\tNOMBRE\tCIUDAD\tNOTA')" ] \
    || e2e_fail "list: $(cli --list)"
[ "$(cli --check)" = "$(printf 'AMIGOS: bien\nCOPIA: bien\n2 bases revisadas, todas bien')" ] || e2e_fail "check"
printf 'NOMBRE\nx\n%041d\n' 0 >"$KEEP/bad.csv"
cp "$KEEP/COPIA.BDD" "$KEEP/before.bdd"
err=$(cli --import COPIA bad.csv 2>&1); st=$?
[ "$st" = 2 ] && [ "$err" = "zorante: bad.csv: linea 3, columna 1 (NOMBRE): 41 caracteres, caben 40" ] \
    || e2e_fail "bad input: $st $err"
cmp "$KEEP/before.bdd" "$KEEP/COPIA.BDD" || e2e_fail "bad input changed the data file"
e2e_pass "import --create gives the same data file; bad input changes nothing"

# The password on the terminal: asked with echo off, then the records.
e2e_launch "cd $(printf %q "$KEEP") && $(e2e_command --export AMIGOS) >tty.csv; echo status=\$? >status"
e2e_wait_for "Clave de AMIGOS:"
e2e_keys -l clave; e2e_keys Enter
e2e_gone 10
_e2e_has "clave" && e2e_fail "the password was shown"
[ "$(cat "$KEEP/status")" = "status=0" ] || e2e_fail "export with a typed password: $(cat "$KEEP/status")"
cmp "$KEEP/amigos.csv" "$KEEP/tty.csv" || e2e_fail "the export after a typed password differs"
e2e_launch "cd $(printf %q "$KEEP") && $(e2e_command --export AMIGOS) >/dev/null; echo status=\$? >status"
e2e_wait_for "Clave de AMIGOS:"; e2e_keys -l otra; e2e_keys Enter; e2e_gone 10
e2e_wait_for "zorante: AMIGOS: clave incorrecta"
[ "$(cat "$KEEP/status")" = "status=2" ] || e2e_fail "a wrong password: $(cat "$KEEP/status")"
e2e_pass "the password asked on the terminal with echo off"

# In use: chosen in a running program, the others refuse it at once.
e2e_launch "cd $(printf %q "$KEEP") && exec $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"; e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "INGRESE LA CLAVE DE ACCESO"; e2e_keys -l clave; e2e_keys Enter
e2e_wait_for "AGREGA REGISTROS"
err=$(ZORANTE_PASSWORD=clave timeout 5 bash -c "cd $(printf %q "$KEEP") && setsid -w $(printf %q "$E2E_BIN") --import AMIGOS bad.csv </dev/null" 2>&1); st=$?
[ "$st" = 1 ] && [ "$err" = "zorante: AMIGOS esta en uso en otro programa; pruebe de nuevo cuando lo deje" ] \
    || e2e_fail "in use: $st $err"
e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
e2e_pass "a database in use is refused at once"

# Usage errors: status 2, a message, and the terminal left as it was.
e2e_launch "stty -g >a; $(e2e_command --import AMIGOS); echo status=\$? >st; stty -g >b"
e2e_wait_for "zorante: --import necesita el NOMBRE de la base y el ARCHIVO"
e2e_wait_for "(pruebe zorante --help)"
sleep 0.3
[ "$(cat "$E2E_DIR/st")" = "status=2" ] || e2e_fail "usage error status"
cmp -s "$E2E_DIR/a" "$E2E_DIR/b" || e2e_fail "the terminal settings changed"
_e2e_has "MENU PRINCIPAL" && e2e_fail "the full-screen program started"
e2e_pass "a usage error leaves the terminal as it was"

e2e_done
