# Shared by the database bench scripts (after common.sh): the test database, the
# bare peers built from bench/*.c, the real program in one tmux pane, and the
# arithmetic of rounds (medians of ratios taken round by round).
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TIMINGS=$(readlink -f "${ZORANTE_TIMINGS:-$(dirname "$BIN")/db_timings}")
ROUNDS=${ROUNDS:-5}

# make_db DIR N [EVERY]: GENTE with fields NOMBRE and NUMERO, no password, N
# records; every EVERY-th record (default 100) is a PEREZ.
make_db() {
    local dir=$1 n=$2 every=${3:-100}
    mkdir -p "$dir"
    awk -v n="$n" -v e="$every" 'BEGIN { for (i = 1; i <= n; i++) {
        name = (i % e == 0) ? "JUAN PEREZ " i : "PERSONA " i
        printf "%-40s%-40s%480s", name, i, "" } }' >"$dir/GENTE.BDD"
    { printf '\x06\x00NO_HAY'; head -c 120 /dev/zero
      printf '\x00\x00\x00\x40'; head -c 124 /dev/zero
      perl -e 'print pack("f<", $ARGV[0])' "$n"; head -c 124 /dev/zero
      printf '\x00\x00'; head -c 126 /dev/zero
      printf '\x06\x00NOMBRE'; head -c 120 /dev/zero
      printf '\x06\x00NUMERO'; } >"$dir/GENTE.IND"
}

# make_kind DIR N KIND: GENTE of N records, KIND gente (make_db above), or dense or
# real (14 fields, bench/make_db14.c: every field 12-40 characters, or Spanish
# text with accents, varied lengths and blank fields); PEREZ in every 100th.
make_kind() {
    case $3 in
        gente) make_db "$1" "$2" ;;
        dense | real) mkdir -p "$1"; "$(peer make_db14)" "$1" "$2" "$3" ;;
        *) echo "no such kind of data: $3 (gente, dense, real)" >&2; exit 2 ;;
    esac
}

# peer NAME: bench/NAME.c built once into the work folder; prints its path.
peer() {
    local out="$WORK/$1"
    [ -x "$out" ] || ${CC:-cc} -O2 -o "$out" "$HERE/$1.c" || { echo "cannot build bench/$1.c" >&2; exit 2; }
    printf '%s\n' "$out"
}

# The program's own timing of one operation on the test face (bench/db_timings),
# on the files in $DB themselves: bench_test OPERATION FIELD [VAR=VALUE ...] prints
# the figure after FIELD (OPERATION: search, delete-first, delete-last, add).
bench_test() {
    local name=$1 field=$2; shift 2
    env ZORANTE_BENCH_LINK=1 "$@" "$TIMINGS" "$name" "$DB" | awk -v f="$field" '$1 == f { print $2 }'
}

now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
# median of the numbers given as arguments
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) exit; m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m }'
}
# "min..max" of the numbers given
spread() { printf '%s\n' "$@" | sort -g | awk 'NR == 1 { a = $1 } { b = $1 } END { print a ".." b }'; }

# The program (or any command) in the one pane of the bench's tmux server, in the
# folder DIR; the pane's process is the program itself.
pane_cmd() {  # pane_cmd DIR COMMAND...
    local dir=$1; shift
    local cmd="cd $(printf %q "$dir") && exec"
    local q; for q in "$@"; do cmd+=" $(printf %q "$q")"; done
    if tmux -L "$SOCK" has-session 2>/dev/null; then
        tmux -L "$SOCK" respawn-pane -k -t bench "$cmd"
    else
        tmux -L "$SOCK" -f /dev/null new-session -d -s bench -x 80 -y 25 "$cmd"
        tmux -L "$SOCK" set-option -g status off >/dev/null
        tmux -L "$SOCK" set-option -g remain-on-exit on >/dev/null
    fi
}
program_in() {  # program_in DIR [VAR=VALUE ...]: the program, at its main menu
    local dir=$1; shift
    pane_cmd "$dir" env TERM=xterm-256color LANG=C.UTF-8 ZORANTE_DATA="$ROOT/data" "$@" "$BIN"
    until_shown "MENU PRINCIPAL" 10
    PID=$(tmux -L "$SOCK" display-message -p -t bench '#{pane_pid}')
}
pane_text() { tmux -L "$SOCK" capture-pane -p -t bench 2>/dev/null; }
# until_shown TEXT [SECONDS]: waits (default 600 s) until the pane shows TEXT.
until_shown() {
    local end=$(( $(date +%s) + ${2:-600} ))
    until pane_text | grep -qF -- "$1"; do
        [ "$(date +%s)" -lt "$end" ] || { echo "\"$1\" did not appear:" >&2; pane_text >&2; exit 1; }
        sleep 0.01
    done
}
keys() { tmux -L "$SOCK" send-keys -t bench "$@"; }
# The database menu of GENTE, from the main menu.
to_dbmenu() { keys u; until_shown "ELIJA" 10; keys Enter; until_shown "AGREGA REGISTROS" 10; }
hwm_kib() { awk '/^VmHWM/ { print $2 }' "/proc/$PID/status"; }
