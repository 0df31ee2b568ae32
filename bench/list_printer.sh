#!/usr/bin/env bash
# The printer listing of N records (default 1,000,000) into a file
# (ZORANTE_PRINTER=LISTADO.TXT), the real program in tmux, from the key i to the
# main menu (the listing is then complete on the disk); against two plain reads
# of the data file in the program's block size (the listing needs two passes:
# the widths, then the lines). Then, once, the system calls per printed line of
# a listing of 100,000 records under strace -f -c, and the bytes per write.
# bench/list_printer.sh [N]   (ZORANTE_BIN and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/db_common.sh"
N=${1:-1000000}
DB="$WORK/db"
make_db "$DB" "$N"
READ=$(peer plain_read)
cat "$DB/GENTE.BDD" >/dev/null
print_listing() {  # from the main menu of a program started in $DB
    to_dbmenu; keys l; until_shown "IMPRESORA" 10
    rm -f "$DB/LISTADO.TXT"
    keys i; until_shown "» USA BASE"
}
lines() { [ -f "$DB/LISTADO.TXT" ] && tr -cd '\n' <"$DB/LISTADO.TXT" | wc -c || echo 0; }

prog=() base=() r0=()
for i in $(seq "$ROUNDS"); do
    program_in "$DB" ZORANTE_PRINTER=LISTADO.TXT
    t0=$(now); print_listing; t1=$(now)
    a=$(ms "$t0" "$t1")
    [ "$(lines)" -eq $((N + 2)) ] || { echo "the listing has $(lines) lines, not $((N + 2))" >&2; exit 1; }
    c=$("$READ" "$DB/GENTE.BDD" 32480 2 | awk '{ print $2 }')
    prog+=("$a"); base+=("$c"); r0+=("$(ratio "$a" "$c")")
done

# System calls, on a smaller database (strace slows every call down).
SN=${STRACE_N:-100000}
make_db "$DB" "$SN"
pane_cmd "$DB" strace -f -c -o "$WORK/strace.txt" env TERM=xterm-256color LANG=C.UTF-8 \
    ZORANTE_DATA="$ROOT/data" ZORANTE_PRINTER=LISTADO.TXT "$BIN"
until_shown "MENU PRINCIPAL" 10
print_listing
bytes=$(stat -c %s "$DB/LISTADO.TXT")
keys f; until_shown "GRACIAS POR USAR" 10
for w in $(seq 100); do grep -qs total "$WORK/strace.txt" && break; sleep 0.1; done
calls() { awk -v c="$1" '$NF == c { print $4; found = 1 } END { if (!found) print 0 }' "$WORK/strace.txt"; }
writes=$(calls write)
per_line=$(awk -v n="$SN" -v w="$writes" -v m="$(calls rt_sigprocmask)" -v p="$(calls rt_sigpending)" \
    'BEGIN { printf "%.3f (write %.3f, rt_sigprocmask %.3f, rt_sigpending %.3f)", (w + m + p) / n, w / n, m / n, p / n }')
echo "system calls per printed line ($SN records, strace -f -c): $per_line; $(awk -v b="$bytes" -v w="$writes" 'BEGIN { printf "%.0f", b / w }') bytes per write"
echo "printer listing of $N records, median of $ROUNDS rounds (ms): zorante $(median "${prog[@]}"), two plain reads $(median "${base[@]}")"
echo "ratio to two plain reads: $(median "${r0[@]}")x ($(spread "${r0[@]}"))  [goal 5x]"
