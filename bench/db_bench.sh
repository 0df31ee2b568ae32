#!/usr/bin/env bash
# The database against plain tools on the same data, in one run:
#   a search over 100,000 records           vs  grep -c over the data file
#   deleting record 1 of 100,000            vs  cp of the data file, and cp with
#                                               the copy put on the device
#   deleting record 100,000 of 100,000      (only the count changes)
#   the screen listing of 10,000 records at "4- CONTINUO" in tmux
#                                           vs  cat of the same text in an 80x25 pane
# bench/db_bench.sh  (ZORANTE_BIN and ZORANTE_TIMINGS choose the binaries)
set -eu
source "$(dirname "$0")/common.sh"
TIMINGS=$(readlink -f "${ZORANTE_TIMINGS:-$(dirname "$BIN")/db_timings}")
[ -x "$TIMINGS" ] || { echo "no db_timings at $TIMINGS (build it with make, or set ZORANTE_TIMINGS)" >&2; exit 2; }

# GENTE: fields NOMBRE and NUMERO, no password; every 100th record is a PEREZ.
make_db() {  # folder records count-bytes
    local dir=$1 n=$2 count=$3
    awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) {
        name = (i % 100 == 0) ? "JUAN PEREZ " i : "PERSONA " i
        printf "%-40s%-40s%480s", name, i, "" } }' >"$dir/GENTE.BDD"
    { printf '\x06\x00NO_HAY'; head -c 120 /dev/zero
      printf '\x00\x00\x00\x40'; head -c 124 /dev/zero
      printf "$count"; head -c 124 /dev/zero
      printf '\x00\x00'; head -c 126 /dev/zero
      printf '\x06\x00NOMBRE'; head -c 120 /dev/zero
      printf '\x06\x00NUMERO'; } >"$dir/GENTE.IND"
}
now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }

BIG="$WORK/big"; mkdir -p "$BIG"
make_db "$BIG" 100000 '\x00\x50\xc3\x47'          # 100000.0
sync

# Search: the program's scan and listing (on the test face) against grep -c.
cat "$BIG/GENTE.BDD" >/dev/null
search=$("$TIMINGS" search "$BIG" | awk '/^search_ms/ { print $2 }')
t0=$(now); grep -c PEREZ "$BIG/GENTE.BDD" >/dev/null || true; t1=$(now)
grep_ms=$(ms "$t0" "$t1")
echo "search 100000 records: zorante ${search} ms, grep -c ${grep_ms} ms"

# Delete record 1: every record moves down one slot, against copying the file.
delete=$("$TIMINGS" delete-first "$BIG" | awk '/^delete_ms/ { print $2 }')
t0=$(now); cp "$BIG/GENTE.BDD" "$WORK/copy.bdd"; t1=$(now)
cp_ms=$(ms "$t0" "$t1")
# The delete puts what it moved on the device; so does this copy.
t0=$(now); cp "$BIG/GENTE.BDD" "$WORK/copy2.bdd"; sync -d "$WORK/copy2.bdd"; t1=$(now)
cps_ms=$(ms "$t0" "$t1")
echo "delete record 1 of 100000: zorante ${delete} ms, cp ${cp_ms} ms, cp + fdatasync ${cps_ms} ms"
last=$("$TIMINGS" delete-last "$BIG" | awk '/^delete_last_ms/ { print $2 }')
echo "delete record 100000 of 100000: zorante ${last} ms"
rm -rf "$BIG" "$WORK/copy.bdd" "$WORK/copy2.bdd"

# Screen listing of 10,000 records, from the key "4" to "PRESIONE UNA TECLA".
make_db "$WORK" 10000 '\x00\x40\x1c\x46'          # 10000.0
bench_start
pane() { tmux -L "$SOCK" capture-pane -p -t "$1" 2>/dev/null; }
until_shown() {  # target text
    until pane "$1" | grep -qF "$2"; do sleep 0.01; done
}
tmux -L "$SOCK" send-keys u; sleep 0.5; tmux -L "$SOCK" send-keys Enter
until_shown 0 "AGREGA REGISTROS"
tmux -L "$SOCK" send-keys l; until_shown 0 "PANTALLA"
tmux -L "$SOCK" send-keys p; until_shown 0 "4- CONTINUO"
t0=$(now); tmux -L "$SOCK" send-keys 4; until_shown 0 "PRESIONE UNA TECLA"; t1=$(now)
list_ms=$(ms "$t0" "$t1")
# The same 30,000 lines of 80 columns for cat, in a second 80x25 pane.
awk 'BEGIN { for (i = 1; i <= 10000; i++) {
    printf "░║---REGISTRO :  %d  ↓%s║░░░░\n", i, substr("------------------------------------------------------------", 1, 54 - length(i))
    printf "░║NOMBRE : PERSONA %-58d║░░░░\n", i
    printf "░║NUMERO : %-66d║░░░░\n", i }
    print "FIN-DEL-LISTADO" }' >"$WORK/listing.txt"
tmux -L "$SOCK" new-window -d -n cat "sleep 600"
t0=$(now)
tmux -L "$SOCK" respawn-pane -k -t cat "cat $(printf %q "$WORK/listing.txt"); sleep 600"
until_shown cat "FIN-DEL-LISTADO"; t1=$(now)
cat_ms=$(ms "$t0" "$t1")
echo "screen listing 10000 records: zorante ${list_ms} ms, cat ${cat_ms} ms"
