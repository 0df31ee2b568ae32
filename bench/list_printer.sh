#!/usr/bin/env bash
# The printer listing of N records (default 1,000,000) into a file
# (ZORANTE_PRINTER=LISTADO.TXT), the real program in tmux, from the key i to the
# main menu (the listing is then complete on the disk); against two plain reads
# of the data file in the program's block size (the listing needs two passes:
# the widths, then the lines). Then, once, the system calls per printed line of
# a listing of 100,000 records under strace, and the bytes per write.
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
pane_cmd "$DB" strace -f -qq -e trace=write,rt_sigprocmask,rt_sigpending -e signal=none \
    -o "$WORK/strace.txt" env TERM=xterm-256color LANG=C.UTF-8 \
    ZORANTE_DATA="$ROOT/data" ZORANTE_PRINTER=LISTADO.TXT "$BIN"
until_shown "MENU PRINCIPAL" 10
print_listing
keys f; until_shown "GRACIAS POR USAR" 10
sleep 1
# Calls of the program's process; writes to the printer file (not fd 1, the terminal).
awk -v n="$SN" '
    { sub(/^[0-9]+ +/, "") }
    /^write\(/ { split($0, a, /[(,]/); if (a[2] != 1) { w++; b += $NF } ; next }
    /^rt_sigprocmask\(/ { m++ } /^rt_sigpending\(/ { p++ }
    END { printf "printer, %d lines: %d writes to the file (%.0f bytes a write), %d rt_sigprocmask, %d rt_sigpending; %.4f calls a line\n",
          n + 2, w, (w ? b / w : 0), m, p, (w + m + p) / (n + 2) }' "$WORK/strace.txt"
echo "printer listing of $N records, median of $ROUNDS rounds (ms): zorante $(median "${prog[@]}"), two plain reads $(median "${base[@]}")"
echo "ratio to two plain reads: $(median "${r0[@]}")x ($(spread "${r0[@]}"))  [goal 5x]"
