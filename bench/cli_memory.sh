#!/usr/bin/env bash
# Peak resident memory (the process's maximum resident size, VmHWM at its end) of
# every command-line operation at N records (default 1,000,000) against the same
# at SMALL records (default 1,000): the CSV and JSON exports and the check of a
# 14-field database, the imports of 14 and of 3 fields into an empty database,
# and the listing of a folder with both databases. Medians of ROUNDS runs.
# bench/cli_memory.sh [N [SMALL]]   (ZORANTE_BIN and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/cli_common.sh"
N=${1:-1000000}
SMALL=${2:-1000}
OPS="export json import14 import3 check list"

# run OP SIZE: the peak (KiB) of one run of OP on the data of SIZE records
run() {
    local d="$WORK/$2"
    case $1 in
    export) timed "$d/db" /dev/null /dev/null "$BIN" --export GENTE ;;
    json) timed "$d/db" /dev/null /dev/null "$BIN" --export GENTE --format json ;;
    import14 | import3)
        rm -rf "$d/imp"; cp -r "$WORK/empty${1#import}" "$d/imp"
        timed "$d/imp" /dev/null /dev/null "$BIN" --import GENTE "$d/in${1#import}.csv" 2>/dev/null ;;
    check) timed "$d/db" /dev/null /dev/null "$BIN" --check GENTE ;;
    list) timed "$d/db" /dev/null /dev/null "$BIN" --list ;;
    esac | awk '{ print $2 }'
}

for size in "$SMALL" "$N"; do
    d="$WORK/$size"; mkdir -p "$d"
    cli_csv "$d/in14.csv" "$size" 14
    cli_csv "$d/in3.csv" "$size" 3
    cli_db "$d/db" GENTE "$d/in14.csv"
    cli_db "$d/db" TRES "$d/in3.csv"
done
cli_empty "$WORK/empty14" GENTE "$WORK/$N/in14.csv"
cli_empty "$WORK/empty3" GENTE "$WORK/$N/in3.csv"

echo "peak memory of the command line, $N records against $SMALL, medians of $ROUNDS runs (KiB):"
worst=0 worst_op=
for op in $OPS; do
    small=() big=()
    for i in $(seq "$ROUNDS"); do
        small+=("$(run "$op" "$SMALL")"); big+=("$(run "$op" "$N")")
    done
    a=$(median "${small[@]}"); b=$(median "${big[@]}"); diff=$((b - a))
    printf '  %-9s %7d at %d, %7d at %d: %+6d KiB, goal at most +1024: %s\n' "$op" "$a" "$SMALL" "$b" "$N" "$diff" \
        "$(verdict "$diff" 1024)"
    if [ -z "$worst_op" ] || [ "$diff" -gt "$worst" ]; then worst=$diff worst_op=$op; fi
done
echo "largest: $worst_op ${worst} KiB above the same at $SMALL records: $(verdict "$worst" 1024)"
