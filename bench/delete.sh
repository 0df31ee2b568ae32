#!/usr/bin/env bash
# Deleting record 1 of N records (default 1,000,000): the undo journal of the
# blocks the move overwrites is put on the device, every other record moves down
# one slot, the moved records are put on the device, then the count, then the
# journal goes. Timed inside the test binary (the real delete), against two bare
# programs (bench/bare_delete.c) on the same files: the same reads, writes and
# flushes (journal included), and the move in place with one fdatasync. Every run
# starts from a fresh copy of the database that is already on the device (cp,
# then sync).
# bench/delete.sh [N]   (ZORANTE_BIN, ZORANTE_TIMINGS and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/db_common.sh"
N=${1:-1000000}
make_db "$WORK/master" "$N"
DB="$WORK/db"; mkdir -p "$DB"
BARE=$(peer bare_delete)
fresh() { rm -f "$DB/GENTE.JNL"; cp "$WORK/master"/GENTE.* "$DB/"; sync; cat "$DB/GENTE.BDD" >/dev/null; }

prog=() same=() shift_=() r0=() r1=()
for i in $(seq "$ROUNDS"); do
    fresh; a=$(bench_test delete-first delete_ms)
    fresh; b=$("$BARE" "$DB/GENTE.BDD" "$DB/GENTE.IND" "$N" same | awk '{ print $2 }')
    fresh; c=$("$BARE" "$DB/GENTE.BDD" "$DB/GENTE.IND" "$N" shift | awk '{ print $2 }')
    prog+=("$a"); same+=("$b"); shift_+=("$c")
    r0+=("$(ratio "$a" "$b")"); r1+=("$(ratio "$a" "$c")")
done
echo "delete record 1 of $N, median of $ROUNDS rounds (ms): zorante $(median "${prog[@]}"), bare same writes and flushes (journal included) $(median "${same[@]}"), bare shift + one fdatasync $(median "${shift_[@]}")"
echo "ratio: to the same writes and flushes $(median "${r0[@]}")x ($(spread "${r0[@]}")), to the bare shift $(median "${r1[@]}")x ($(spread "${r1[@]}"))  [goals 1.1x, 2.5x]"
