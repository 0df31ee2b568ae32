#!/usr/bin/env bash
# The screen listing "4- CONTINUO" of N records (default 1,000,000; two fields, so
# three lines a record), the real program in tmux at 80x25, from the key 4 to
# "PRESIONE UNA TECLA"; against a plain read of the data file in the program's
# block size (bench/plain_read.c) and against cat of the same lines in the same
# tmux pane (to the last line shown).
# bench/list_screen.sh [N]   (ZORANTE_BIN and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/db_common.sh"
N=${1:-1000000}
DB="$WORK/db"
make_db "$DB" "$N"
READ=$(peer plain_read)
# The lines as the listing shows them: text up to column 75, the frame, the shade.
awk -v n="$N" 'BEGIN {
    dashes = "-------------------------------------------------------"
    printf "░║ REGISTROS :  %-59d║░░░░\n", n
    for (i = 1; i <= n; i++) {
        name = (i % 100 == 0) ? "JUAN PEREZ " i : "PERSONA " i
        printf "░║---REGISTRO :  %d  ↓%s║░░░░\n", i, substr(dashes, 1, 55 - length(i))
        printf "░║NOMBRE : %-64s║░░░░\n", name
        printf "░║NUMERO : %-64d║░░░░\n", i }
    print "FIN-DEL-LISTADO" }' >"$WORK/listing.txt"
cat "$DB/GENTE.BDD" "$WORK/listing.txt" >/dev/null

listing() {
    program_in "$DB"
    to_dbmenu
    keys l; until_shown "PANTALLA" 10; keys p; until_shown "4- CONTINUO" 10
    local t0 t1
    t0=$(now); keys 4; until_shown "PRESIONE UNA TECLA"; t1=$(now)
    a=$(ms "$t0" "$t1")
}
peers() {
    local t0 t1
    t0=$(now); pane_cmd "$WORK" sh -c "cat listing.txt; exec sleep 600"; until_shown "FIN-DEL-LISTADO"; t1=$(now)
    b=$(ms "$t0" "$t1")
    c=$("$READ" "$DB/GENTE.BDD" 32480 | awk '{ print $2 }')
}

prog=() cats=() base=() r0=() r1=()
for i in $(seq "$ROUNDS"); do
    # Every other round the peers go first, so that neither side always runs
    # on the heels of the other.
    if [ $((i % 2)) -eq 1 ]; then listing; peers; else peers; listing; fi
    prog+=("$a"); cats+=("$b"); base+=("$c")
    r0+=("$(ratio "$a" "$c")"); r1+=("$(ratio "$a" "$b")")
done
echo "screen listing of $N records, median of $ROUNDS rounds (ms): zorante $(median "${prog[@]}"), cat in the pane $(median "${cats[@]}"), plain read $(median "${base[@]}")"
echo "ratio: to cat $(median "${r1[@]}")x ($(spread "${r1[@]}")), to the plain read $(median "${r0[@]}")x ($(spread "${r0[@]}"))  [goals 0.3x, 3x]"
