# Records in and out for the files people have: a CSV that Python's csv module
# writes as a Spanish Excel saves it (semicolons, Windows-1252, three empty columns
# at the end) imports with no option and is found by a search typed on the screen;
# the same with Á and € is refused until --transliterate; an export for Excel read
# back by Python; two exports of 200,000 records side by side; an export while the
# full-screen program has the database refused as documented; and the database on
# a read-only bind mount, read by every command and by the full-screen program,
# which refuses an added record with error 70 and changes no file.
source "$(dirname "$0")/lib.sh"

KEEP=$(mktemp -d "${TMPDIR:-/tmp}/zorante-e2e-keep.XXXXXX")
MNT=""
cleanup() {
    e2e_stop
    if [ -n "$MNT" ]; then umount "$MNT" 2>/dev/null || umount -l "$MNT" 2>/dev/null; fi
    rm -rf "$KEEP"
}
trap cleanup EXIT
cli() { (cd "$KEEP/db" && setsid -w env LANG=C.UTF-8 "$E2E_BIN" "$@" </dev/null); }
mkdir -p "$KEEP/db"

# --- A Spanish Excel file, with no option --------------------------------------
python3 - "$KEEP/excel.csv" "$KEEP/accents.csv" <<'PY'
import csv, sys
rows = [["Nombre", "Ciudad", "", "", ""],
        ["Muñoz", "Peña Blanca", "", "", ""],
        ["Peña", "Güell; Reus", "", "", ""],
        ["Güell", "Lleida", "", "", ""]]
with open(sys.argv[1], "w", newline="", encoding="windows-1252") as f:
    csv.writer(f, delimiter=";").writerows(rows)
with open(sys.argv[2], "w", newline="", encoding="windows-1252") as f:
    csv.writer(f, delimiter=";").writerows(rows + [["Álvarez", "5 €", "", "", ""]])
PY
msg=$(cli --import PERSONAS "$KEEP/excel.csv" --create 2>&1); st=$?
[ "$st" = 0 ] || e2e_fail "the Excel file was refused ($st): $msg"
want="zorante: $KEEP/excel.csv: separador punto y coma (;), leido de la cabecera (--separator para otro)
zorante: $KEEP/excel.csv: no es UTF-8; leido como Windows-1252 (--encoding para otra)
zorante: PERSONAS: 3 registros agregados (3 en total)"
[ "$msg" = "$want" ] || e2e_fail "what the import said: $msg"
cli --list | grep -qP '^PERSONAS\t2 campos\t3 registros\tsin clave\tNOMBRE\tCIUDAD$' || e2e_fail "list: $(cli --list)"
e2e_pass "a CSV of a Spanish Excel imports with no option"

# Á and € are refused, naming line, column, character and the option; nothing changes.
sums=$(cd "$KEEP/db" && md5sum PERSONAS.*)
msg=$(cli --import PERSONAS "$KEEP/accents.csv" 2>&1); st=$?
[ "$st" = 2 ] || e2e_fail "Á and € taken: status $st"
case "$msg" in
*"linea 5, columna 1 (Nombre): el caracter Á (U+00C1) no esta en el codigo 437; con --transliterate queda A") ;;
*) e2e_fail "the refusal: $msg" ;;
esac
[ "$(cd "$KEEP/db" && md5sum PERSONAS.*)" = "$sums" ] || e2e_fail "a refused import changed the files"
cp -r "$KEEP/db" "$KEEP/db-try"
msg=$( (cd "$KEEP/db-try" && "$E2E_BIN" --import PERSONAS "$KEEP/accents.csv" --transliterate </dev/null) 2>&1) ||
    e2e_fail "--transliterate: $msg"
case "$msg" in *"4 registros agregados (7 en total); 2 valores cambiados por --transliterate") ;;
*) e2e_fail "--transliterate said: $msg" ;; esac
(cd "$KEEP/db-try" && "$E2E_BIN" --export PERSONAS) | tail -1 | grep -qx 'ALVAREZ,5 EUR' || e2e_fail "transliterated values"
rm -rf "$KEEP/db-try"
e2e_pass "Á and € refused with the option named, taken with --transliterate"

# Round trip through Excel's form: the values Python reads are the ones stored.
cli --export PERSONAS --separator ';' --encoding windows-1252 >"$KEEP/out.csv" || e2e_fail "export for Excel"
cli --export PERSONAS --excel | cmp -s - "$KEEP/out.csv" || e2e_fail "--excel is not the same"
python3 - "$KEEP/out.csv" <<'PY' || e2e_fail "Python read another thing back"
import csv, sys
with open(sys.argv[1], newline="", encoding="windows-1252") as f:
    rows = list(csv.reader(f, delimiter=";"))
want = [["NOMBRE", "CIUDAD"], ["MUÑOZ", "PEÑA BLANCA"], ["PEÑA", "GüELL; REUS"], ["GüELL", "LLEIDA"]]
if rows != want:
    print(rows, file=sys.stderr)
    sys.exit(1)
PY
e2e_pass "export with ';' and Windows-1252 read back by Python"

# The search typed on the screen finds the imported name.
e2e_launch "cd $(printf %q "$KEEP/db") && exec $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "AGREGA REGISTROS"
e2e_keys b; e2e_wait_for "INGRESE EL NRO. DE CAMPO"
e2e_keys 1 Enter; e2e_wait_for "INGRESE LO QUE QUIERA BUSCAR"
e2e_keys -l "muñoz"; e2e_keys Enter
e2e_wait_for "REGISTRO :  1"
e2e_wait_for "NOMBRE : MUÑOZ"
e2e_pass "a search typed on the screen finds the imported MUÑOZ"

# While the full-screen program holds the database (its add form open), an export
# is refused, status 1, as the manual page says.
e2e_keys x; e2e_wait_for "INGRESE EL NRO. DE CAMPO"; e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"; e2e_keys a; e2e_wait_for "ESC CANCELA REGISTRO  4"
msg=$(cli --export PERSONAS 2>&1); st=$?
[ "$st" = 1 ] || e2e_fail "an export beside the full-screen program: status $st"
[ "$msg" = "zorante: PERSONAS esta en uso en otro programa; pruebe de nuevo cuando lo deje" ] || e2e_fail "refusal: $msg"
e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
# A note of the diary, for the read-only mount to read back.
e2e_keys F12; e2e_wait_for "║Do│Lu│Ma"; e2e_keys Enter; e2e_wait_for "MENSAJE : ["
e2e_keys -l "ver a ana"; e2e_wait_for "MENSAJE : [VER A ANA"; e2e_keys Enter; e2e_wait_gone "MENSAJE"
e2e_keys Escape; e2e_wait_gone "║Do│Lu│Ma"
e2e_keys f; e2e_gone 10
cli --export PERSONAS >/dev/null || e2e_fail "export once the program has ended"
e2e_pass "an export beside the full-screen program is refused with status 1"

# --- Readers side by side ----------------------------------------------------------
python3 - "$KEEP/big.csv" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("NOMBRE,CIUDAD\n")
    for i in range(200000):
        f.write("persona %d,ciudad %d\n" % (i, i % 977))
PY
cli --import GRANDE "$KEEP/big.csv" --create 2>/dev/null || e2e_fail "200,000 records"
( cli --export GRANDE >"$KEEP/e1.csv"; echo $? >"$KEEP/e1.st" ) &
( cli --export GRANDE >"$KEEP/e2.csv"; echo $? >"$KEEP/e2.st" ) &
wait
[ "$(cat "$KEEP/e1.st") $(cat "$KEEP/e2.st")" = "0 0" ] || e2e_fail "two exports: $(cat "$KEEP"/e*.st)"
cmp -s "$KEEP/e1.csv" "$KEEP/e2.csv" || e2e_fail "two exports differ"
[ "$(wc -l <"$KEEP/e1.csv")" = 200001 ] || e2e_fail "export lines: $(wc -l <"$KEEP/e1.csv")"
rm -f "$KEEP/big.csv" "$KEEP/e2.csv"
e2e_pass "two exports of 200,000 records together, the same output"

# --- A read-only bind mount ----------------------------------------------------------
cli --export PERSONAS >"$KEEP/rw.csv"
cli --export PERSONAS --format json >"$KEEP/rw.json"
mkdir -p "$KEEP/ro"
if ! mount --bind -o ro "$KEEP/db" "$KEEP/ro" 2>/dev/null; then
    e2e_pass "SKIPPED: no read-only bind mount can be made here"
    e2e_done
    exit
fi
MNT="$KEEP/ro"
# An older mount(8) makes the bind writable first: then it is made read-only again.
if touch "$MNT/x" 2>/dev/null; then
    rm -f "$MNT/x"
    mount -o remount,bind,ro "$MNT" 2>/dev/null
    touch "$MNT/x" 2>/dev/null && e2e_fail "the mount is writable"
fi
rocli() { (cd "$MNT" && setsid -w env LANG=C.UTF-8 "$E2E_BIN" "$@" </dev/null); }
sums=$(cd "$KEEP/db" && md5sum *)
rocli --list | grep -q "danada" && e2e_fail "list calls a sound database damaged: $(rocli --list)"
rocli --list | grep -qP '^PERSONAS\t2 campos\t3 registros' || e2e_fail "list: $(rocli --list)"
out=$(rocli --check 2>&1) || e2e_fail "check: $out"
rocli --export PERSONAS | cmp -s - "$KEEP/rw.csv" || e2e_fail "CSV export from the read-only mount"
rocli --export PERSONAS --format json | cmp -s - "$KEEP/rw.json" || e2e_fail "JSON export from the read-only mount"
msg=$(rocli --import PERSONAS "$KEEP/excel.csv" 2>&1); st=$?
[ "$st" = 1 ] || e2e_fail "an import on read-only media: status $st"
case "$msg" in *"PERSONAS.BDD: permiso denegado o disco de solo lectura (error 70)"*) ;;
*) e2e_fail "import on read-only media said: $msg" ;; esac
e2e_pass "list, check and both exports on a read-only mount; an import refused naming the file"

E2E_ENV=(ZORANTE_PRINTER="$KEEP/printed.txt")
e2e_launch "cd $(printf %q "$MNT") && exec $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "ELIJA"
e2e_screen | grep -qF "GRANDE" || e2e_fail "the picker lists the databases"
e2e_keys Down Enter
e2e_wait_for "AGREGA REGISTROS"
e2e_keys l; e2e_wait_for "PANTALLA"; e2e_keys p
e2e_wait_for "4- CONTINUO"; e2e_keys 4
e2e_wait_for "PRESIONE UNA TECLA"
e2e_screen | grep -qF "REGISTROS :  3" || e2e_fail "count line of the listing"
e2e_keys x; e2e_wait_for "AGREGA REGISTROS"
e2e_keys b; e2e_wait_for "INGRESE EL NRO. DE CAMPO"
e2e_keys 2 Enter; e2e_wait_for "INGRESE LO QUE QUIERA BUSCAR"
e2e_keys -l "lleida"; e2e_keys Enter
e2e_wait_for "NOMBRE : GüELL"
e2e_keys x; e2e_wait_for "INGRESE EL NRO. DE CAMPO"; e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys l; e2e_wait_for "IMPRESORA"; e2e_keys i
e2e_wait_for "MENU PRINCIPAL"
grep -qa "LLEIDA" "$KEEP/printed.txt" || e2e_fail "the printer listing"
e2e_pass "chosen, listed, searched and printed on a read-only mount"
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"; e2e_keys a
e2e_wait_for "ESC CANCELA REGISTRO  4"
e2e_keys -l "nuevo"; e2e_keys Enter; e2e_keys -l "sitio"; e2e_keys Enter
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "ANOTE ESTE NUMERO:  70"
[ "$(cd "$KEEP/db" && md5sum *)" = "$sums" ] || e2e_fail "a file changed on the read-only mount"
e2e_pass "an added record on a read-only mount shows error 70 and no file changes"
e2e_keys Enter; e2e_wait_for "MENU PRINCIPAL"
e2e_keys F12; e2e_wait_for "║Do│Lu│Ma"; e2e_keys Enter
e2e_wait_for "MENSAJE : [VER A ANA"
e2e_keys -l " hoy"; e2e_wait_for "MENSAJE : [VER A ANA HOY"; e2e_keys Enter
e2e_wait_for "ANOTE ESTE NUMERO:  70"
[ "$(cd "$KEEP/db" && md5sum *)" = "$sums" ] || e2e_fail "a note changed a file on the read-only mount"
e2e_pass "the diary reads its note on a read-only mount; a changed note shows error 70"
e2e_done
