#!/usr/bin/env bash
# zorante --list in a folder of DBS databases (default 1,000; 14 fields, 10
# records each), against `ls -l` of the folder, both to /dev/null; each round's
# figure is the total of REPEAT runs (default 10) in a row. Then the system calls
# of the listing (strace -f -c): those of the folder with the databases less
# those of an empty folder, per database.
# bench/cli_list.sh [DBS]   (ZORANTE_BIN and ROUNDS as for the others; REPEAT)
set -eu
source "$(dirname "$0")/cli_common.sh"
DBS=${1:-1000}
REPEAT=${REPEAT:-10}
DB="$WORK/db"
cli_csv "$WORK/in.csv" 10
cli_db "$WORK/one" GENTE "$WORK/in.csv"
mkdir -p "$DB" "$WORK/none"
for i in $(seq -w 1 "$DBS"); do
    cp "$WORK/one/GENTE.IND" "$DB/B$i.IND"; cp "$WORK/one/GENTE.BDD" "$DB/B$i.BDD"
done
lines=$(cd "$DB" && "$BIN" --list | wc -l)
[ "$lines" -eq "$DBS" ] || { echo "the listing shows $lines databases of $DBS" >&2; exit 1; }
echo "listing of $DBS databases (14 fields, 10 records each; $((DBS * 2)) files)"

# REPEAT runs of COMMAND in DIR: their total time, and the largest peak memory
repeated() {
    local dir=$1 i t=0 k=0 m kib; shift
    for i in $(seq "$REPEAT"); do
        read -r m kib < <(timed "$dir" /dev/null /dev/null "$@")
        t=$(awk -v a="$t" -v b="$m" 'BEGIN { print a + b }')
        [ "$kib" -le "$k" ] || k=$kib
    done
    echo "$t $k"
}
program() { repeated "$DB" "$BIN" --list; }
floor() { repeated "$DB" ls -l; }
rounds 1.2

if command -v strace >/dev/null; then
    calls() {  # calls DIR: the system calls of a listing there, and the table by call
        (cd "$1" && strace -f -c -o "$WORK/count" "$BIN" --list >/dev/null)
        awk '$NF == "total" { print $4 }' "$WORK/count"
    }
    all=$(calls "$DB"); cp "$WORK/count" "$WORK/count.all"
    none=$(calls "$WORK/none")
    per=$(awk -v a="$all" -v b="$none" -v n="$DBS" 'BEGIN { printf "%.2f", (a - b) / n }')
    echo "  system calls: $all with $DBS databases, $none with none: $per a database, goal at most 6: $(verdict "$per" 6)"
    echo "  a database, by call: $(awk -v n="$DBS" 'NR > 2 && $1 !~ /^-/ && $NF != "total" && $4 >= n / 2 {
        printf "%s %.2f, ", $NF, $4 / n }' "$WORK/count.all" | sed 's/, $//')"
fi
