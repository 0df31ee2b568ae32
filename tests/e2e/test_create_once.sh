# A new database is made once, whole or not at all: two `--import NEWB --create`
# started at the same instant, many times (exactly one makes NEWB with its own
# file's records, the other is refused and nothing it reported done was lost);
# `--import --create` killed at each of its system calls (strace kills it there),
# after which `--list` shows no NEWB or the whole one and the same command run
# again succeeds; and CREA BASE in the full-screen program against the command
# line at the instant the name is accepted.
source "$(dirname "$0")/lib.sh"
strace -o /dev/null true 2>/dev/null || e2e_fail "strace cannot trace programs on this machine"

work=$(mktemp -d "${TMPDIR:-/tmp}/zorante-e2e-once.XXXXXX")
trap 'rm -rf "$work"; e2e_stop' EXIT
{ echo NOMBRE; for i in $(seq 1000); do echo "ALFA $i"; done; } >"$work/a.csv"
{ echo NOMBRE; for i in $(seq 1000); do echo "BETA $i"; done; } >"$work/b.csv"
{ echo NOMBRE; for i in $(seq 1000); do echo "ALFA $i"; done; } >"$work/a.want"
{ echo NOMBRE; for i in $(seq 1000); do echo "BETA $i"; done; } >"$work/b.want"
zor() { (cd "$1" && shift && exec env LANG=C.UTF-8 "$E2E_BIN" "$@" </dev/null); }

# --- Two creators at the same instant: both wait for one file to appear.
pairs=200 two_refusals=0
for p in $(seq "$pairs"); do
    d="$work/p$p"; mkdir "$d"
    for w in a b; do
        ( until [ -e "$d/.go" ]; do :; done
          cd "$d" && exec env LANG=C.UTF-8 "$E2E_BIN" --import NEWB "$work/$w.csv" --create \
              >"$work/out.$w" 2>"$work/err.$w" </dev/null ) &
        eval "pid_$w=\$!"
    done
    touch "$d/.go"
    wait "$pid_a"; sa=$?
    wait "$pid_b"; sb=$?
    rm -f "$d/.go"
    # Exactly one succeeded, and the database holds exactly its file's records.
    if [ "$sa" = 0 ] && [ "$sb" != 0 ]; then won=a lost=b sl=$sb
    elif [ "$sb" = 0 ] && [ "$sa" != 0 ]; then won=b lost=a sl=$sa
    else e2e_fail "pair $p: statuses $sa and $sb ($(cat "$work/err.a") / $(cat "$work/err.b"))"; fi
    grep -q "NEWB: 1000 registros agregados (1000 en total)" "$work/err.$won" ||
        e2e_fail "pair $p: the winner said $(cat "$work/err.$won")"
    case "$sl:$(cat "$work/err.$lost")" in
    "1:zorante: NEWB esta en uso: otro programa esta creando esa base; no se creo") two_refusals=$((two_refusals + 1)) ;;
    "2:zorante: ya hay una base NEWB: --create hace una nueva") ;;
    *) e2e_fail "pair $p: the loser ended $sl: $(cat "$work/err.$lost")" ;;
    esac
    zor "$d" --export NEWB >"$work/got" || e2e_fail "pair $p: no export"
    cmp -s "$work/got" "$work/$won.want" || e2e_fail "pair $p: NEWB does not hold the winner's records alone"
    [ "$(cd "$d" && ls -A | tr '\n' ' ')" = "NEWB.BDD NEWB.IND " ] || e2e_fail "pair $p: left $(ls -A "$d")"
    rm -rf "$d"
done
e2e_pass "$pairs pairs of --import --create at one instant: one database, one file's records ($two_refusals refused as in use)"

# --- Killed at each system call of its kinds: no NEWB or the whole one.
newb_line=$(printf 'NEWB\t1 campo\t1000 registros\tsin clave\tNOMBRE')
kills=0
for call in openat pwrite64 fdatasync fsync rename,renameat,renameat2 unlink,unlinkat ftruncate fcntl fchmod; do
    for n in $(seq 80); do
        d="$work/k"; rm -rf "$d"; mkdir "$d"
        # (Braces and their redirection keep the shell's "Killed" notice out of the log.)
        { (cd "$d" && exec env LANG=C.UTF-8 strace -o /dev/null -e trace="$call" -e inject="$call:signal=KILL:when=$n" \
            "$E2E_BIN" --import NEWB "$work/a.csv" --create >/dev/null 2>&1 </dev/null); st=$?; } 2>/dev/null
        [ "$st" = 137 ] || break   # no such call left: the run was whole
        kills=$((kills + 1))
        listed=$(zor "$d" --list)
        if [ -z "$listed" ]; then
            zor "$d" --import NEWB "$work/a.csv" --create 2>"$work/err" ||
                e2e_fail "killed at $call $n: the same import again failed: $(cat "$work/err")"
        elif [ "$listed" != "$newb_line" ]; then
            e2e_fail "killed at $call $n: --list shows $listed"
        fi
        zor "$d" --export NEWB >"$work/got" && cmp -s "$work/got" "$work/a.want" ||
            e2e_fail "killed at $call $n: NEWB is not the whole import"
        zor "$d" --check >/dev/null || e2e_fail "killed at $call $n: --check finds a fault"
    done
    [ "$st" = 137 ] && e2e_fail "$call: still killed at the 80th"
done
[ "$kills" -gt 30 ] || e2e_fail "only $kills kill points"
e2e_pass "--import --create killed at each of $kills system calls: no NEWB or the whole one, and the same command then succeeds"

# --- CREA BASE against the command line, the import started as the name is accepted.
outcomes=""
for p in $(seq 20); do
    e2e_start
    e2e_wait_for "MENU PRINCIPAL"
    e2e_crea_base nombre newb
    e2e_wait_for "PEDIDO DE CONFIRMACION"
    rm -f "$work/err"
    ( cd "$E2E_DIR" && [ $((p % 2)) = 0 ] && sleep 0.0$((p % 10)); exec env LANG=C.UTF-8 "$E2E_BIN" --import NEWB "$work/b.csv" --create \
        >/dev/null 2>"$work/err" </dev/null; ) &
    imp=$!
    e2e_keys a
    wait "$imp"; si=$?
    _e2e_until 10 eval '_e2e_has "NO AGREGA CONTRASEÑA" || _e2e_has "ESE ARCHIVO YA EXISTE" || _e2e_has "ESTA EN USO"' ||
        e2e_fail "pair $p: CREA BASE neither went on nor was told"
    if _e2e_has "NO AGREGA CONTRASEÑA"; then
        # CREA BASE had the name: the import was refused, and the new database is CREA BASE's.
        [ "$si" = 1 ] && grep -q "en uso" "$work/err" || e2e_fail "pair $p: the import ended $si: $(cat "$work/err")"
        e2e_keys n; e2e_wait_for "MENU PRINCIPAL"
        want=$(printf 'NEWB\t1 campo\t0 registros\tsin clave\tNOMBRE'); outcomes+="c"
    else
        # The import had it, or had made it: CREA BASE asks or is told, and replaces nothing.
        [ "$si" = 0 ] || e2e_fail "pair $p: the import ended $si: $(cat "$work/err")"
        if _e2e_has "ESE ARCHIVO YA EXISTE"; then
            e2e_keys n; e2e_wait_for "INGRESE EL NOMBRE DE LA BASE"; e2e_keys Escape; outcomes+="e"
        else
            e2e_keys Enter; outcomes+="u"
        fi
        e2e_wait_for "MENU PRINCIPAL"
        want=$newb_line
    fi
    e2e_keys f; e2e_gone 10
    [ "$(zor "$E2E_DIR" --list)" = "$want" ] || e2e_fail "pair $p: --list shows $(zor "$E2E_DIR" --list)"
    [ "$(cd "$E2E_DIR" && ls -A | grep -v '^NEWB\.\(IND\|BDD\)$')" = "" ] || e2e_fail "pair $p: left $(ls -A "$E2E_DIR")"
done
e2e_pass "20 pairs of CREA BASE and --import --create: one database each time ($outcomes)"
e2e_done
