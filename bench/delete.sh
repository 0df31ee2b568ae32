#!/usr/bin/env bash
# Deleting record 1 of N records (default 1,000,000) of the kind KIND (default
# gente; dense or real as for search.sh), timed inside the test binary (the real
# delete, which moves the records in place behind an undo journal, or, when that
# journal would be large, writes the data file anew behind a small one), against
# two bare programs (bench/bare_delete.c) on the same files: the same reads,
# writes and flushes (journals included, the same way), and the move in place with
# one fdatasync. Every run starts from a fresh copy of the database that is
# already on the device (cp, then sync); the program's files are moved into its
# folder and back, so that the old data file has no other name. In the first
# round the files the program and the bare same writes leave are compared.
# bench/delete.sh [N [KIND]]   (ZORANTE_BIN, ZORANTE_TIMINGS and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/db_common.sh"
N=${1:-1000000}
KIND=${2:-gente}
make_kind "$WORK/master" "$N" "$KIND"
DB="$WORK/db"; mkdir -p "$DB"
BARE=$(peer bare_delete)
fresh() { rm -f "$DB"/GENTE.*; cp "$WORK/master"/GENTE.* "$DB/"; sync; cat "$DB/GENTE.BDD" >/dev/null; }
sums() { cat "$DB/GENTE.IND" "$DB/GENTE.BDD" | md5sum | cut -c1-16; }

prog=() same=() shift_=() r0=() r1=()
for i in $(seq "$ROUNDS"); do
    fresh; a=$(bench_test delete-first delete_ms)
    [ "$i" -gt 1 ] || mine=$(sums)
    fresh; out=$("$BARE" "$DB/GENTE.BDD" "$DB/GENTE.IND" "$N" same); b=$(echo "$out" | awk '{ print $2 }')
    way=$(echo "$out" | awk '{ print $3 }')
    if [ "$i" -eq 1 ] && [ "$(sums)" != "$mine" ]; then echo "the program's files differ from the bare delete's" >&2; exit 1; fi
    fresh; c=$("$BARE" "$DB/GENTE.BDD" "$DB/GENTE.IND" "$N" shift | awk '{ print $2 }')
    prog+=("$a"); same+=("$b"); shift_+=("$c")
    r0+=("$(ratio "$a" "$b")"); r1+=("$(ratio "$a" "$c")")
done
echo "delete record 1 of $N ($KIND, $way), median of $ROUNDS rounds (ms): zorante $(median "${prog[@]}"), bare same writes and flushes (journal included) $(median "${same[@]}"), bare shift + one fdatasync $(median "${shift_[@]}")"
echo "files after the delete: $mine (the same as the bare delete's)"
echo "ratio: to the same writes and flushes $(median "${r0[@]}")x ($(spread "${r0[@]}")), to the bare shift $(median "${r1[@]}")x ($(spread "${r1[@]}"))  [goals 1.1x, 2.5x]"
