# Symbolic links in the data folder that lead out of it: creating a database, a
# note of the diary and a listing on the default printer file each end in the
# error message, and nothing outside the folder is written. A link to a file of
# the folder works as that file.
source "$(dirname "$0")/lib.sh"

# No lp on the path: the printer is the file IMPRESORA.TXT of the folder.
E2E_ENV=(PATH=/no-such-folder-zorante)
e2e_launch "mkdir datos fuera && cd datos && exec $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"
data=$E2E_DIR/datos out=$E2E_DIR/fuera
printf 'secreto' >"$out/NOTAS"
ln -s "$out/NUEVA.IND" "$data/NUEVA.IND"
ln -s ../fuera/NOTAS "$data/INDICE.VLX"
ln -s "$out/LISTADO" "$data/IMPRESORA.TXT"

e2e_crea_base nombre nueva
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys n
e2e_wait_for "ANOTE ESTE NUMERO:  75"
[ -e "$out/NUEVA.IND" ] && e2e_fail "the definition was written outside the folder"
e2e_keys Enter; e2e_wait_for "MENU PRINCIPAL"
e2e_pass "a database whose file is a link out of the folder is refused"

e2e_keys F12; e2e_wait_for "║Do│Lu│Ma"
e2e_keys Enter; e2e_wait_for "MENSAJE : ["
e2e_keys -l cita; e2e_keys Enter
e2e_wait_for "ANOTE ESTE NUMERO:  75"
[ "$(cat "$out/NOTAS")" = secreto ] || e2e_fail "the note was written outside the folder"
e2e_keys Enter; e2e_wait_for "MENU PRINCIPAL"
e2e_pass "a notes file that is a link out of the folder is refused"

# A database of the folder reached through a link inside it, listed on the printer.
rm "$data/NUEVA.IND"
e2e_crea_base nombre real
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys n
e2e_wait_for "MENU PRINCIPAL"
[ -f "$data/REAL.IND" ] || e2e_fail "REAL.IND was not written"
ln -s REAL.IND "$data/ALIAS.IND"
e2e_keys u; e2e_wait_for "ELIJA"
e2e_wait_for "ALIAS"
e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_keys l; e2e_wait_for "IMPRESORA"; e2e_keys i
e2e_wait_for "ANOTE ESTE NUMERO:  25"
[ -e "$out/LISTADO" ] && e2e_fail "the listing was written outside the folder"
e2e_keys Enter; e2e_wait_for "MENU PRINCIPAL"
e2e_pass "a link inside the folder opens its database; a printer file that is a link out is refused"

e2e_keys f; e2e_gone 10
e2e_done
