# Shared by the command-line bench scripts, which source this alone: common.sh and
# db_common.sh, the test CSV and databases made through the program's own import,
# commands timed by bench/run_timed.c, and rounds of a command against its floor.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/db_common.sh"
TIMED=$(peer run_timed)

# cli_csv FILE N [FIELDS]: N records of Spanish address-book text (bench/cli_csv.c).
cli_csv() { "$(peer cli_csv)" "$2" "${3:-14}" >"$1"; }

# cli_db DIR NAME CSV: a database made from CSV by `zorante --import NAME CSV --create`.
cli_db() {
    mkdir -p "$1"
    (cd "$1" && "$BIN" --import "$2" "$3" --create >/dev/null 2>&1) || { echo "cannot import $3 into $1/$2" >&2; exit 1; }
}

# cli_gente DIR N: GENTE of N records of 14 fields in DIR, its files in the page cache.
cli_gente() {
    cli_csv "$WORK/in.csv" "$2"
    cli_db "$1" GENTE "$WORK/in.csv"
    rm -f "$WORK/in.csv"
    cat "$1"/GENTE.* >/dev/null
}

# cli_empty DIR NAME CSV: the same database with no records (CSV's header only).
cli_empty() { head -n 1 "$3" >"$WORK/header.csv"; cli_db "$1" "$2" "$WORK/header.csv"; }

# timed DIR IN OUT COMMAND...: COMMAND run in DIR; prints "MS KIB" (run_timed).
timed() {
    local dir=$1 in=$2 out=$3; shift 3
    (cd "$dir" && "$TIMED" "$in" "$out" "$@") | awk '{ print $2, $4 }'
}

# rounds GOAL: ROUNDS paired rounds of the functions program and floor (each
# prints "MS KIB"), in turns which goes first; before_round, when defined, runs
# before each of them (a fresh copy to import into). Prints both medians, the
# median of the rounds' ratios and its spread, and the verdict against GOAL.
rounds() {
    local goal=$1 i p f a b
    local -a ps=() fs=() rs=()
    for i in $(seq "$ROUNDS"); do
        if [ $((i % 2)) -eq 1 ]; then
            prepare; p=$(program); prepare; f=$(floor)
        else
            prepare; f=$(floor); prepare; p=$(program)
        fi
        a=${p% *}; b=${f% *}
        ps+=("$a"); fs+=("$b"); rs+=("$(ratio "$a" "$b")")
    done
    RATIO=$(median "${rs[@]}")
    echo "  program $(median "${ps[@]}") ms, floor $(median "${fs[@]}") ms (medians of $ROUNDS rounds)"
    echo "  ratio ${RATIO}x ($(spread "${rs[@]}")), goal at most ${goal}x: $(verdict "$RATIO" "$goal")"
}
prepare() { :; }

# verdict VALUE GOAL: met when VALUE is at most GOAL.
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g ? "met" : "NOT met") }'; }
