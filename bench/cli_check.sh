#!/usr/bin/env bash
# zorante --check NAME of N records (default 1,000,000) of 14 fields, against
# `cat` of its two files to /dev/null; the files in the page cache.
# bench/cli_check.sh [N]   (ZORANTE_BIN and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/cli_common.sh"
N=${1:-1000000}
DB="$WORK/db"
cli_gente "$DB" "$N"
echo "check of $N records, 14 fields ($(stat -c %s "$DB/GENTE.BDD") bytes of data): $(cd "$DB" && "$BIN" --check GENTE | tail -n 1)"

program() { timed "$DB" /dev/null /dev/null "$BIN" --check GENTE; }
floor() { timed "$DB" /dev/null /dev/null cat GENTE.IND GENTE.BDD; }
rounds 2
