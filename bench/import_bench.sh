#!/usr/bin/env bash
# An import of N records (default 100,000) from CSV against the same records added
# by the byte layer directly, RUNS times each, in turns; then the import's peak
# memory as a whole process for 10,000, 100,000 and 1,000,000 records.
#   bench/import_bench.sh [N [RUNS]]  (ZORANTE_BIN and ZORANTE_TIMINGS choose the binaries)
set -eu
source "$(dirname "$0")/common.sh"
TIMINGS=$(readlink -f "${ZORANTE_TIMINGS:-$(dirname "$BIN")/import_timings}")
[ -x "$TIMINGS" ] || { echo "no import_timings at $TIMINGS (build it with make, or set ZORANTE_TIMINGS)" >&2; exit 2; }
N=${1:-100000}
RUNS=${2:-5}

# GENTE's records: NOMBRE and NUMERO, as an export writes them.
make_csv() {  # file records
    awk -v n="$2" 'BEGIN { print "NOMBRE,NUMERO"; for (i = 1; i <= n; i++) print "PERSONA " i "," i }' >"$1"
}
# A database of two fields and no records, in the folder given.
make_db() {
    { printf '\x06\x00NO_HAY'; head -c 120 /dev/zero
      printf '\x00\x00\x00\x40'; head -c 124 /dev/zero
      head -c 256 /dev/zero
      printf '\x06\x00NOMBRE'; head -c 120 /dev/zero
      printf '\x06\x00NUMERO'; } >"$1/GENTE.IND"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

make_csv "$WORK/gente.csv" "$N"
imp=(); lay=()
for i in $(seq "$RUNS"); do
    t=$(TMPDIR="$WORK" "$TIMINGS" import "$WORK/gente.csv" | awk '/^import_ms/ { print $2 }')
    [ -n "$t" ] || { echo "the import failed" >&2; exit 1; }
    imp+=("$t")
    t=$(TMPDIR="$WORK" "$TIMINGS" byte-layer "$WORK/gente.csv" | awk '/^byte_layer_ms/ { print $2 }')
    [ -n "$t" ] || { echo "the byte layer's writes failed" >&2; exit 1; }
    lay+=("$t")
done
mi=$(printf '%s\n' "${imp[@]}" | median); ml=$(printf '%s\n' "${lay[@]}" | median)
echo "import of $N records: ${imp[*]} ms (median $mi)"
echo "byte layer directly:  ${lay[*]} ms (median $ml)"
awk -v a="$mi" -v b="$ml" 'BEGIN { printf "ratio %.2f (goal: at most 2)\n", a / b }'

# Peak memory of the whole program, and its time, as the size grows.
for n in 10000 100000 1000000; do
    d="$WORK/rss$n"; mkdir -p "$d"
    make_csv "$d/gente.csv" "$n"; make_db "$d"
    out=$(cd "$d" && TMPDIR="$d" /usr/bin/time -f '%M %e' "$BIN" --import GENTE gente.csv 2>&1 >/dev/null | tail -1)
    set -- $out
    echo "zorante --import of $n records: peak memory $1 KB, $2 s"
    rm -rf "$d"
done
