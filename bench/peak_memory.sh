#!/usr/bin/env bash
# Peak memory (VmHWM of /proc/PID/status) of every operation on a database of N
# records (default 1,000,000), the real program in tmux: each operation in a
# program of its own, its peak read at the idle main menu first and again once the
# operation has ended. Prints each operation's peak against the idle menu's, and
# the largest peak of a listing or a search.
# bench/peak_memory.sh [N [KIND]]   (ZORANTE_BIN and ROUNDS as for the others)
# KIND: gente (two fields, the default), dense or real (14 fields; see make_kind in
# db_common.sh), which time the listing and the searches only. OPS="op ..." picks
# operations from those below.
set -eu
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/db_common.sh"
N=${1:-1000000}
KIND=${2:-gente}
make_kind "$WORK/master" "$N" "$KIND"
DB="$WORK/db"; mkdir -p "$DB"
cp "$WORK/master"/GENTE.* "$DB/"

screen_listing() { to_dbmenu; keys l; until_shown "PANTALLA" 10; keys p; until_shown "4- CONTINUO" 10
                   keys 4; until_shown "PRESIONE UNA TECLA"; }
search() {  # search TEXT WANT
    to_dbmenu; keys b; until_shown "INGRESE EL NRO. DE CAMPO" 10; keys 1 Enter
    until_shown "INGRESE LO QUE QUIERA BUSCAR" 10; keys -l "$1"; keys Enter; until_shown "$2"; }
search_none() { search nadie "NO HAY COINCIDENCIAS"; }
search_some() { search perez "REGISTRO :  $N "; }
delete_first() { to_dbmenu; keys e; until_shown "ADVERTENCIA" 10; keys x
                 until_shown "INGRESE EL NRO DE REGISTRO" 10; keys 1 Enter
                 until_shown "PEDIDO DE CONFIRMACION" 10; keys a; until_shown "REGISTRO ELIMINADO,"; }
printer_listing() { to_dbmenu; keys l; until_shown "IMPRESORA" 10; keys i; until_shown "» USA BASE"; }
add_record() { to_dbmenu; keys a; until_shown "ESC CANCELA REGISTRO" 10; keys -l nuevo; keys Enter
               keys 7 Enter; until_shown "PEDIDO DE CONFIRMACION" 10; keys a
               until_shown "ESC CANCELA REGISTRO  $((N + 2))" 10; }
calendar() { keys F12; until_shown "║Do│Lu│Ma│Mi│Ju│Vi│Sa║" 10; sleep 2; }
if [ "$KIND" = gente ]; then
    OPS=${OPS:-screen_listing search_none search_some delete_first printer_listing add_record calendar}
else
    OPS=${OPS:-screen_listing search_none search_some}
fi

declare -A idle peak
for i in $(seq "$ROUNDS"); do
    for op in $OPS; do
        program_in "$DB" ZORANTE_PRINTER=LISTADO.TXT
        sleep 1
        a=$(hwm_kib)
        "$op"
        b=$(hwm_kib)
        idle[$op]+="$a "; peak[$op]+="$b "
        case $op in delete_first | add_record) cp "$WORK/master"/GENTE.* "$DB/" ;; esac
        rm -f "$DB/LISTADO.TXT"
    done
done
worst=0 worst_op= top=0 top_op=
echo "peak memory with $N records ($KIND), median of $ROUNDS rounds (KiB):"
for op in $OPS; do
    a=$(median ${idle[$op]}); b=$(median ${peak[$op]})
    d=$((b - a))
    printf '  %-16s idle menu %6d, after %6d, +%5d KiB, %sx\n' "$op" "$a" "$b" "$d" "$(ratio "$b" "$a")"
    if [ "$d" -ge "$worst" ]; then worst=$d worst_op=$op worst_ratio=$(ratio "$b" "$a"); fi
    case $op in screen_listing | search_*) if [ "$b" -ge "$top" ]; then top=$b top_op=$op; fi ;; esac
done
echo "largest: $worst_op +$worst KiB above the idle main menu, ${worst_ratio}x  [goal: at most +1024 KiB]"
[ -z "$top_op" ] || echo "listing or search: $top_op $top KiB, $(awk -v k="$top" 'BEGIN { printf "%.2f", k / 1024 }') MiB  [goal: at most 5 MiB, 5120 KiB]"
