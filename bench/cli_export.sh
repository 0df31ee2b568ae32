#!/usr/bin/env bash
# zorante --export NAME (CSV) of N records (default 1,000,000) of 14 fields,
# against the plain C floor bench/export_floor.c, whose output must be the
# program's byte for byte (checked first; the script stops if it is not). Both
# write to /dev/null, the files in the page cache.
# bench/cli_export.sh [N]   (ZORANTE_BIN and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/cli_common.sh"
N=${1:-1000000}
DB="$WORK/db"
cli_gente "$DB" "$N"
FLOOR=$(peer export_floor)

(cd "$DB" && "$BIN" --export GENTE >"$WORK/program.csv")
(cd "$DB" && "$FLOOR" GENTE.IND GENTE.BDD >"$WORK/floor.csv")
if ! cmp "$WORK/program.csv" "$WORK/floor.csv"; then
    echo "the floor's CSV is not the program's: no measure" >&2
    exit 1
fi
echo "export of $N records, 14 fields: $(stat -c %s "$WORK/program.csv") bytes of CSV, the floor's the same; sha256 $(sha256sum <"$WORK/program.csv" | cut -c1-16)"
rm -f "$WORK/program.csv" "$WORK/floor.csv"

program() { timed "$DB" /dev/null /dev/null "$BIN" --export GENTE; }
floor() { timed "$DB" /dev/null /dev/null "$FLOOR" GENTE.IND GENTE.BDD; }
rounds 1.2
