# The PC's contrast in a real xterm with its shipped palette: every inked cell of the
# note dialog of the diary, the calculator and the record form (a small database, its
# add form) has at least 0.85x the WCAG contrast that the same cell had in the VGA
# palette, and at least 1.8. The PC's colours of each cell come from the same keys
# typed in tmux (read back as SGR colours, each counted as the nearest PC colour); the
# xterm's from its screenshot. TERM is $XT_TERM: xterm here (what xterm sets), and
# xterm-16color and xterm-256color in the tests that source this one.
XT_TERM=${XT_TERM:-xterm}
source "$(dirname "${BASH_SOURCE[0]}")/xterm_lib.sh"
XT_SIZE=80x25   # the whole screen: the PC's 25 rows

rec() { printf '%-40s%-40s%480s' "$1" "$2" ""; }
database() {  # database FOLDER: GENTE, two fields, two records
    { rec ANA LIMA; rec LUIS PUNO; } >"$1/GENTE.BDD"
    e2e_definition NO_HAY 2 2 NOMBRE CIUDAD >"$1/GENTE.IND"
}
REF=$(mktemp -d "${TMPDIR:-/tmp}/zorante-ref.XXXXXX")
trap 'xt_stop; e2e_stop; rm -rf "$REF"' EXIT

# The PC: the three screens in tmux.
e2e_start
e2e_wait_for "MENU PRINCIPAL"
database "$E2E_DIR"
e2e_keys F12; e2e_wait_for "║Do│Lu│Ma"; e2e_keys Enter; e2e_wait_for "MENSAJE : ["
xt_reference "$REF/note"
e2e_keys Escape; e2e_wait_gone "MENSAJE : ["; e2e_keys Escape; e2e_wait_gone "║Do│Lu│Ma"
e2e_keys F11; e2e_wait_for "CALCULADORA ZORANTE-KIP"; e2e_wait_for "BARRA"
xt_reference "$REF/calc"
e2e_keys Escape; e2e_wait_gone "CALCULADORA ZORANTE-KIP"
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_keys a; e2e_wait_for "CAMPO 1:"
xt_reference "$REF/form"
e2e_stop

measure() {  # measure NAME WHAT: the settled screen against the reference NAME
    local dump out i
    xt_settled dump
    printf '%s\n' "$dump" >"$REF/$1.xterm"
    # A blinking cell (the PC's blink bit) counts in a shot where it is lit: more
    # shots while one has not been seen lit (xterm's blinking: 600 ms lit, 300 ms
    # dark; a busy machine may hold its turns back for a while), up to 100. Only
    # they are measured in the later shots.
    local shots=("$REF/$1.xterm") rc
    for i in $(seq 100); do
        out=$(xt_contrast "$REF/$1" 0 "${shots[@]}") && break
        rc=$?
        [ "$rc" = 3 ] || break
        sleep 0.15
        xt_dump >"$REF/$1.xterm$i"
        shots+=("$REF/$1.xterm$i")
    done
    if out=$(xt_contrast "$REF/$1" 0 "${shots[@]}"); then
        e2e_pass "TERM=$XT_TERM, $2: every inked cell keeps 0.85x its VGA contrast and 1.8 — $out"
    else
        echo "$out"
        xt_miss "TERM=$XT_TERM, $2: cells below 0.85x their VGA contrast or 1.8"
    fi
}

# The xterm: the same keys.
xt_start
xt_wait_for "MENU PRINCIPAL" || xt_fail "the main menu did not appear"
database "$XT_DIR"
xt_keys F12; xt_wait_for "Do│Lu│Ma" || xt_fail "F12 did not open the diary"
xt_keys Return; xt_wait_for "MENSAJE : [" || xt_fail "Enter did not open the note dialog"
measure note "the diary's note dialog"
xt_keys Escape; xt_wait_gone "MENSAJE : [" || xt_fail "Esc did not close the note dialog"
xt_keys Escape; xt_wait_gone "Do│Lu│Ma" || xt_fail "Esc did not close the diary"
xt_keys F11; xt_wait_for "BARRA" || xt_fail "F11 did not open the calculator"
measure calc "the calculator"
xt_keys Escape; xt_wait_gone "BARRA" || xt_fail "Esc did not close the calculator"
xt_keys u; xt_wait_for "ELIJA" || xt_fail "USA BASE did not offer GENTE"
xt_keys Return; xt_wait_for "AGREGA REGISTROS" || xt_fail "GENTE did not open"
xt_keys a; xt_wait_for "CAMPO 1:" || xt_fail "the add form did not open"
measure form "the record form"

# For a person looking into a figure: XT_KEEP_REF=FOLDER keeps the references and dumps.
[ -n "${XT_KEEP_REF:-}" ] && cp -r "$REF" "$XT_KEEP_REF"
e2e_done
