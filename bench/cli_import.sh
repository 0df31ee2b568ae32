#!/usr/bin/env bash
# zorante --import NAME FILE.csv of N records (default 1,000,000) into an empty
# database, for 14 fields and for 3, against the plain C floor
# bench/import_floor.c: the same CSV split, the same bytes in both files and the
# same three syncs in the same order (the data file, the folder, the definition).
# Checked first: both files after the floor are the program's byte for byte (the
# script stops if not), and the sync calls of each (strace) are shown. Each run
# starts from a fresh copy of the empty database; the CSV is in the page cache.
# bench/cli_import.sh [N]   (ZORANTE_BIN and ROUNDS as for the others)
set -eu
source "$(dirname "$0")/cli_common.sh"
N=${1:-1000000}
FLOOR=$(peer import_floor)

# Each in a folder of the same name (db), so that the syncs read the same.
P="$WORK/p/db" F="$WORK/f/db"
prepare() {
    rm -rf "$P" "$F"; mkdir -p "$P" "$F"
    cp "$WORK/empty/GENTE.IND" "$P/"; cp "$WORK/empty/GENTE.IND" "$F/"
}
program() { timed "$P" /dev/null /dev/null "$BIN" --import GENTE "$CSV" 2>"$WORK/err" || { cat "$WORK/err" >&2; exit 1; }; }
floor() { timed "$F" /dev/null /dev/null "$FLOOR" GENTE "$CSV"; }
# The sync calls of COMMAND, in their order, on one line: each with the file's name.
syncs() { strace -f -qq -y -e trace=fsync,fdatasync,sync,syncfs,sync_file_range,msync -o "$WORK/trace" "$@" >/dev/null 2>&1
          awk '{ sub(/^[0-9]+ +/, ""); sub(/ *= .*/, ""); gsub(/[0-9]+<[^>]*\//, ""); sub(/>/, ""); printf "%s%s", (NR > 1 ? ", " : ""), $0 }' "$WORK/trace"; }

for fields in 14 3; do
    CSV="$WORK/in$fields.csv"
    cli_csv "$CSV" "$N" "$fields"
    rm -rf "$WORK/empty"; cli_empty "$WORK/empty" GENTE "$CSV"
    cat "$CSV" >/dev/null
    prepare
    program >/dev/null; floor >/dev/null
    for f in GENTE.IND GENTE.BDD; do
        cmp "$P/$f" "$F/$f" || { echo "$f after the floor is not the program's: no measure" >&2; exit 1; }
    done
    echo "import of $N records, $fields fields ($(stat -c %s "$CSV") bytes of CSV): both files the same after the floor; data file sha256 $(sha256sum <"$P/GENTE.BDD" | cut -c1-16)"
    if command -v strace >/dev/null; then
        prepare
        echo "  syncs of the program: $(cd "$P" && syncs "$BIN" --import GENTE "$CSV")"
        echo "  syncs of the floor:   $(cd "$F" && syncs "$FLOOR" GENTE "$CSV")"
    fi
    rounds 1.5
    rm -f "$CSV"
done
