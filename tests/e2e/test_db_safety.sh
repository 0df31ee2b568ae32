# Records never lost, the way a user would lose them: the real program killed at
# each write of a delete and of a database created over another (strace stops it
# there with SIGKILL), then started again; the database chosen opens as the old one
# or the new one, byte for byte, and the old password still guards the old records.
# Then a database at the largest record count refuses another add.
source "$(dirname "$0")/lib.sh"
strace -o /dev/null true 2>/dev/null || e2e_fail "strace cannot trace programs on this machine"

saved=$(mktemp -d)
trap 'rm -rf "$saved"; e2e_stop' EXIT
q() { printf %q "$1"; }
rec() { printf '%-40s%-40s%480s' "$1" "$2" ""; }
# The files of the folder, by name and sum, the repair's leftovers included.
files() { (cd "$1" && for f in *; do [ -f "$f" ] && echo "$f $(cksum <"$f")"; done); }

# Runs the program on $saved/FROM's files under strace, which kills it at the given
# system call, until it ends or shows DONE; leaves its files in $saved/cut and
# E2E_STATUS 137 when it was killed, "" when it went on to DONE.
_ended_or() { _e2e_has "E2E_EXIT=" || _e2e_has "$1"; }
traced() {  # traced FROM STRACE-ARGS KEYS-FUNCTION DONE
    local from=$1 inject=$2 keys=$3 done=$4
    # The terminal reset after the kill, so the status line stands alone.
    e2e_launch "cp $(q "$saved/$from")/* . && { strace -o /dev/null $inject $(e2e_command); st=\$?; printf '\\033c'; exit \$st; }"
    e2e_wait_for "MENU PRINCIPAL"
    "$keys"
    _e2e_until 10 _ended_or "$done" || e2e_fail "neither killed nor done"
    E2E_STATUS=""
    _e2e_has "E2E_EXIT=" && e2e_gone
    rm -rf "$saved/cut"; mkdir "$saved/cut"; cp "$E2E_DIR"/* "$saved/cut/"
}

# GENTE: 200 records, in four blocks of the data file.
mkdir "$saved/old" "$saved/new"
for i in $(seq 200); do rec "PERSONA $i" "$i"; done >"$saved/old/GENTE.BDD"
e2e_definition NO_HAY 2 200 NOMBRE NUMERO >"$saved/old/GENTE.IND"
{ for i in $(seq 2 200); do rec "PERSONA $i" "$i"; done; rec "PERSONA 200" 200; } >"$saved/new/GENTE.BDD"
e2e_definition NO_HAY 2 199 NOMBRE NUMERO >"$saved/new/GENTE.IND"
delete_one() {
    e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
    e2e_keys e; e2e_wait_for "ADVERTENCIA !!!"; e2e_keys x
    e2e_wait_for "INGRESE EL NRO DE REGISTRO"; e2e_keys 1 Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
}
# Started again on what the crash left: choosing the database repairs it.
reopened() {  # reopened WHAT
    e2e_launch "cp $(q "$saved/cut")/* . && exec $(e2e_command)"
    e2e_wait_for "MENU PRINCIPAL"
    e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
    e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
    local now; now=$(files "$E2E_DIR")
    if [ "$now" = "$(files "$saved/old")" ]; then echo "   $1: old"
    elif [ "$now" = "$(files "$saved/new")" ]; then echo "   $1: new"
    else echo "$now"; e2e_fail "$1: neither the old database nor the new one"; fi
}
# Every write of the delete (journal, moved blocks, count) and the journal's removal.
for n in $(seq 12); do
    traced old "-e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=$n" delete_one "REGISTRO ELIMINADO"
    [ "$E2E_STATUS" = 137 ] || break   # no such write: the delete was whole
    reopened "delete killed at write $n"
done
[ "$n" -gt 4 ] || e2e_fail "the delete made only $((n - 1)) writes"
traced old "-e trace=unlink,unlinkat -e inject=unlink,unlinkat:signal=KILL:when=1" delete_one "REGISTRO ELIMINADO"
[ "$E2E_STATUS" = 137 ] || e2e_fail "the delete removed no file"
reopened "delete killed removing its journal"
e2e_pass "a delete killed at each of its $((n - 1)) writes opens as the old or the new database"

# GENTE with the password VIEJA and four fields, replaced by one without password.
rm -f "$saved"/old/* "$saved"/new/*
{ rec ANA LIMA; rec LUIS PUNO; } >"$saved/old/GENTE.BDD"
e2e_definition VIEJA 4 2 NOMBRE CALLE CIUDAD TELEFONO >"$saved/old/GENTE.IND"
cp "$saved/old/GENTE.BDD" "$saved/new/"
create_over() {
    e2e_keys c;           e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"
    e2e_keys 2 Enter;     e2e_wait_for "ITEM 2"
    e2e_keys -l nombre; e2e_keys Enter; e2e_keys -l tel; e2e_keys Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
    e2e_wait_for "INGRESE EL NOMBRE DE LA BASE"; e2e_keys -l gente; e2e_keys Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
    e2e_wait_for "ESE ARCHIVO YA EXISTE"; e2e_keys s
    e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys n
}
traced old "" create_over "MENU PRINCIPAL"
[ "$E2E_STATUS" = 137 ] && e2e_fail "the creation was killed without a kill"
cp "$saved/cut/GENTE.IND" "$saved/new/"
for call in pwrite64:1 pwrite64:2 pwrite64:4 pwrite64:7 fdatasync:1 rename,renameat,renameat2:1; do
    traced old "-e trace=${call%:*} -e inject=${call%:*}:signal=KILL:when=${call#*:}" create_over "MENU PRINCIPAL"
    [ "$E2E_STATUS" = 137 ] || e2e_fail "no $call in the creation"
    rm -f "$saved"/cut/*.\$\$\$   # never read; the next creation removes it
    e2e_launch "cp $(q "$saved/cut")/* . && exec $(e2e_command)"
    e2e_wait_for "MENU PRINCIPAL"
    e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
    e2e_wait_for "INGRESE LA CLAVE DE ACCESO"   # the old records keep their password
    e2e_keys -l vieja; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
    e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
    [ "$(files "$E2E_DIR")" = "$(files "$saved/old")" ] || e2e_fail "killed at $call: not the old files"
done
# Killed once the new file has its place (the folder's sync after the rename; the
# claimed temporary file's name needs none before): the new database, no password.
traced old "-e trace=fsync -e inject=fsync:signal=KILL:when=1" create_over "MENU PRINCIPAL"
[ "$E2E_STATUS" = 137 ] || e2e_fail "no fsync in the creation"
rm -f "$saved"/cut/*.\$\$\$
[ "$(files "$saved/cut")" = "$(files "$saved/new")" ] || e2e_fail "killed after the rename: not the new files"
e2e_pass "a creation over a database killed at its writes and its rename leaves the old one, password included"

# A database created over one whose delete was killed first undoes that delete, as
# choosing it would, and then puts the new definition in place: no journal of the
# old database outlives it. Killed removing the journal, the old database stays,
# its delete undone, and the next choice opens it as it was.
mkdir "$saved/jold" "$saved/jcut"
for i in $(seq 200); do rec "PERSONA $i" "$i"; done >"$saved/jold/GENTE.BDD"
e2e_definition NO_HAY 2 200 NOMBRE NUMERO >"$saved/jold/GENTE.IND"
traced jold "-e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=5" delete_one "REGISTRO ELIMINADO"
[ "$E2E_STATUS" = 137 ] && [ -f "$saved/cut/GENTE.JNL" ] || e2e_fail "the delete left no journal"
cmp -s "$saved/cut/GENTE.BDD" "$saved/jold/GENTE.BDD" && e2e_fail "the delete moved no record"
cp "$saved"/cut/* "$saved/jcut/"
traced jcut "" create_over "MENU PRINCIPAL"
[ -f "$saved/cut/GENTE.JNL" ] && e2e_fail "the creation kept the old database's journal"
cmp -s "$saved/cut/GENTE.BDD" "$saved/jold/GENTE.BDD" || e2e_fail "the creation did not undo the old delete first"
traced jcut "-e trace=unlink,unlinkat -e inject=unlink,unlinkat:signal=KILL:when=1" create_over "MENU PRINCIPAL"
[ "$E2E_STATUS" = 137 ] && [ -f "$saved/cut/GENTE.JNL" ] || e2e_fail "not killed removing the journal"
cmp -s "$saved/cut/GENTE.IND" "$saved/jcut/GENTE.IND" || e2e_fail "the new definition came before the journal went"
e2e_launch "cp $(q "$saved/cut")/* . && exec $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
[ -f "$E2E_DIR/GENTE.JNL" ] && e2e_fail "the journal stayed after the choice"
cmp -s "$E2E_DIR/GENTE.BDD" "$saved/jold/GENTE.BDD" || e2e_fail "the old database is not as before its delete"
cmp -s "$E2E_DIR/GENTE.IND" "$saved/jold/GENTE.IND" || e2e_fail "the old definition changed"
e2e_pass "a creation over a database with a journal undoes its delete first; killed between, the old database stays whole"

# A journal that cannot be used (cut short after the delete was killed, or copied
# from another database) is kept aside, never applied nor dropped: the program says
# so when the database is chosen, --check reports it and --export refuses, and the
# data stays as the crash left it until the user removes the kept file.
mkdir "$saved/other"
for i in $(seq 200); do rec "OTRA $i" "$i"; done >"$saved/other/GENTE.BDD"
e2e_definition NO_HAY 2 200 NOMBRE NUMERO >"$saved/other/GENTE.IND"
traced other "-e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=5" delete_one "REGISTRO ELIMINADO"
[ -f "$saved/cut/GENTE.JNL" ] || e2e_fail "the other delete left no journal"
cp "$saved/cut/GENTE.JNL" "$saved/other.jnl"
for how in truncated copied; do
    rm -rf "$saved/bad"; cp -r "$saved/jcut" "$saved/bad"
    if [ "$how" = truncated ]; then truncate -s -100 "$saved/bad/GENTE.JNL"; else cp "$saved/other.jnl" "$saved/bad/GENTE.JNL"; fi
    e2e_launch "cp $(q "$saved/bad")/* . && exec $(e2e_command)"
    e2e_wait_for "MENU PRINCIPAL"
    e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
    e2e_wait_for "UN BORRADO EN GENTE PUDO QUEDAR A MEDIAS"
    e2e_wait_for "DIARIO APARTE: GENTE.J01 (BORRARLO ACEPTA LOS DATOS)"
    e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
    e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
    cmp -s "$E2E_DIR/GENTE.BDD" "$saved/bad/GENTE.BDD" || e2e_fail "$how journal: the data changed"
    [ -f "$E2E_DIR/GENTE.JNL" ] && e2e_fail "$how journal: still there"
    cmp -s "$E2E_DIR/GENTE.J01" "$saved/bad/GENTE.JNL" || e2e_fail "$how journal: not kept aside whole"
    (cd "$E2E_DIR" && "$E2E_BIN" --check >/dev/null 2>&1) && e2e_fail "$how journal: --check calls it sound"
    (cd "$E2E_DIR" && "$E2E_BIN" --export GENTE >/dev/null 2>&1); [ $? = 1 ] || e2e_fail "$how journal: --export did not end 1"
    rm "$E2E_DIR/GENTE.J01"
    (cd "$E2E_DIR" && "$E2E_BIN" --check >/dev/null 2>&1) || e2e_fail "$how journal: removed, --check still finds a fault"
done
e2e_pass "a journal cut short or copied from another database is kept aside and told, the data left as it was"

# 16,777,216 records (a sparse data file): the add is refused before its form.
e2e_launch "exec $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"
e2e_definition NO_HAY 1 16777216 NOMBRE >"$E2E_DIR/LLENA.IND"
truncate -s $((16777216 * 560)) "$E2E_DIR/LLENA.BDD"
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_keys a; e2e_wait_for "LA BASE DE DATOS ESTA COMPLETA"
e2e_wait_for "NO ADMITE MAS REGISTROS"
_e2e_has "CAMPO 1" && e2e_fail "the form came"
e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
[ "$(stat -c %s "$E2E_DIR/LLENA.BDD")" = $((16777216 * 560)) ] || e2e_fail "the data file grew"
e2e_definition NO_HAY 1 16777216 NOMBRE | cmp - "$E2E_DIR/LLENA.IND" || e2e_fail "the count changed"
e2e_keys r; e2e_wait_for "MENU PRINCIPAL"; e2e_keys f; e2e_gone 10
e2e_pass "a full database refuses the add with a message"
e2e_done
