#!/usr/bin/env bash
# Adding records through the menu (bench/db_timings add: the
# whole program on the test face, keys typed, real files): the cost of one record
# in a folder that holds only the database, against the same in a folder with
# 10,000 other files; and the system calls of one added record (strace -f -c).
# Each figure is the difference between a run of A2 records and one of A1
# (default 110 and 10), divided by A2 - A1, so the start-up falls out.
# bench/add.sh [OTHERS]   (ZORANTE_TIMINGS and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/db_common.sh"
OTHERS=${1:-10000}
A1=${A1:-10} A2=${A2:-110}
DB="$WORK/db"
make_db "$DB" 10
add_ms() { bench_test add add_ms ZORANTE_BENCH_ADDS="$1" ZORANTE_BENCH_OTHERS="$2"; }
per_record() { awk -v a="$1" -v b="$2" -v n=$((A2 - A1)) 'BEGIN { printf "%.3f", (b - a) / n }'; }

alone=() crowd=() r0=()
for i in $(seq "$ROUNDS"); do
    a=$(per_record "$(add_ms "$A1" 0)" "$(add_ms "$A2" 0)")
    b=$(per_record "$(add_ms "$A1" "$OTHERS")" "$(add_ms "$A2" "$OTHERS")")
    alone+=("$a"); crowd+=("$b"); r0+=("$(ratio "$b" "$a")")
done

trace() {  # trace ADDS: strace -c of a run with ADDS records among the other files
    strace -f -c -o "$WORK/strace-$1.txt" env ZORANTE_BENCH_ADDS="$1" \
        ZORANTE_BENCH_OTHERS="$OTHERS" "$TIMINGS" add "$DB" >/dev/null
}
trace "$A1"; trace "$A2"
echo "system calls per added record, among $OTHERS other files (strace -f -c):"
awk -v n=$((A2 - A1)) '
    FNR == 1 { f++ }
    $4 ~ /^[0-9]+$/ && $NF != "total" { c[f, $NF] = $4; names[$NF] = 1 }
    END { for (s in names) { d = (c[2, s] - c[1, s]) / n; if (d >= 0.05) printf "  %-16s %6.2f\n", s, d } }' \
    "$WORK/strace-$A1.txt" "$WORK/strace-$A2.txt" | sort -k2 -g -r >"$WORK/calls.txt"
cat "$WORK/calls.txt"
awk '{ t += $2 } END { printf "  %-16s %6.2f\n", "all", t }' "$WORK/calls.txt"
echo "one added record, median of $ROUNDS rounds (ms): alone $(median "${alone[@]}"), among $OTHERS other files $(median "${crowd[@]}")"
echo "ratio among $OTHERS other files to alone: $(median "${r0[@]}")x ($(spread "${r0[@]}"))  [goal: about 1x]"
