#!/usr/bin/env bash
# zorante --export NAME --format json of N records (default 1,000,000) of 14
# fields, against the program's own CSV export of the same database. Both write
# to /dev/null, the files in the page cache.
# bench/cli_json.sh [N]   (ZORANTE_BIN and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/cli_common.sh"
N=${1:-1000000}
DB="$WORK/db"
cli_gente "$DB" "$N"

# what each gives, to compare with a later build's
sum() {
    (cd "$DB" && "$BIN" --export GENTE "$@" >"$WORK/out")
    echo "sha256 $(sha256sum <"$WORK/out" | cut -c1-16), $(stat -c %s "$WORK/out") bytes"
    rm -f "$WORK/out"
}
echo "export of $N records, 14 fields: JSON $(sum --format json); CSV $(sum)"

program() { timed "$DB" /dev/null /dev/null "$BIN" --export GENTE --format json; }
floor() { timed "$DB" /dev/null /dev/null "$BIN" --export GENTE; }
rounds 1.3
