#!/usr/bin/env bash
# A search of field 1 over N records (default 1,000,000), timed inside the test
# binary (the real scan and its listing of matches, screen in memory), against a
# plain sequential read of the data file in the program's block size (58 records,
# 32,480 bytes). Two searches: for a text no record holds, and for PEREZ (1% of
# the records). Page cache warm; each round times the three one after the other,
# the read last in odd rounds and first in even ones.
# bench/search.sh [N [KIND]]   (ZORANTE_BIN, ZORANTE_TIMINGS and ROUNDS as for the
# others; KIND as for peak_memory.sh: gente, dense or real)
set -eu
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/db_common.sh"
N=${1:-1000000}
KIND=${2:-gente}
DB="$WORK/db"
make_kind "$DB" "$N" "$KIND"
READ=$(peer plain_read)
cat "$DB/GENTE.BDD" >/dev/null

none=() some=() base=() r0=() r1=()
for i in $(seq "$ROUNDS"); do
    if [ $((i % 2)) -eq 0 ]; then c=$("$READ" "$DB/GENTE.BDD" 32480 | awk '{ print $2 }'); fi
    a=$(bench_test search search_ms ZORANTE_BENCH_TEXT=NADIE)
    b=$(bench_test search search_ms ZORANTE_BENCH_TEXT=PEREZ)
    if [ $((i % 2)) -eq 1 ]; then c=$("$READ" "$DB/GENTE.BDD" 32480 | awk '{ print $2 }'); fi
    none+=("$a"); some+=("$b"); base+=("$c")
    r0+=("$(ratio "$a" "$c")"); r1+=("$(ratio "$b" "$c")")
done
echo "search $N records ($KIND), median of $ROUNDS rounds (ms): no match $(median "${none[@]}"), 1% matches $(median "${some[@]}"), plain read $(median "${base[@]}")"
echo "ratio to the plain read: no match $(median "${r0[@]}")x ($(spread "${r0[@]}")), 1% matches $(median "${r1[@]}")x ($(spread "${r1[@]}"))  [goals 1.1x, 1.2x]"
