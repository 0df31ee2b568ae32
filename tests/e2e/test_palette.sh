# The colours a terminal is sent: the PC's own as 256-colour entries (never the 16
# a theme owns) or as direct colour, the ANSI ones where only those exist or where
# ZORANTE_PALETTE=ansi asks for the theme's; read back, each is the PC's colour.
source "$(dirname "$0")/lib.sh"

raw() { _e2e_tmux capture-pane -p -e 2>/dev/null; }
# started TERM [ENV...]: the main menu drawn with that description.
started() {
    E2E_ENV=("TERM=$1" "${@:2}")
    e2e_start
    E2E_ENV=()
    e2e_wait_for "MENU PRINCIPAL"
    e2e_settled shown raw
}
# The U of USA BASE reads back as light red, whatever form was sent.
marked_red() {
    e2e_screen_sgr | sed -n 11p | grep -q $'\e\\[[0-9;]*91[0-9;]*mU' || e2e_fail "$1: the U of USA BASE is not light red"
}

for term in xterm xterm-16color xterm-256color; do
    started "$term"
    raw | grep -q $'\e\\[38;5;203mU' || e2e_fail "TERM=$term: the marked letter is not the cube's FF5F5F"
    raw | grep -qE $'\e\\[([34]8;5;([0-9]|1[0-5])|[349][0-7]|10[0-7])m' && e2e_fail "TERM=$term: a colour of the theme was sent"
    marked_red "TERM=$term"
    e2e_pass "TERM=$term: the PC's colours as 256-colour entries"
done

started xterm-direct
raw | grep -q $'\e\\[38;2;255;85;85mU' || e2e_fail "TERM=xterm-direct: the marked letter is not FF5555"
marked_red "TERM=xterm-direct"
e2e_pass "TERM=xterm-direct: the PC's colours as direct colour"

started xterm-256color ZORANTE_PALETTE=ansi
raw | grep -q $'\e\\[91mU' || e2e_fail "ZORANTE_PALETTE=ansi: the marked letter is not the theme's bright red"
raw | grep -q $'\e\\[38;5;' && e2e_fail "ZORANTE_PALETTE=ansi: a 256-colour entry was sent"
e2e_pass "ZORANTE_PALETTE=ansi: the theme's 16 colours"

# The Linux console: 8 colours, and the calculator's light red on red drawn as a
# pair that reads as well in xterm's palette: no inked cell is red on red.
started linux
raw | grep -q $'\e\\[38;5;' && e2e_fail "TERM=linux: a 256-colour entry was sent"
e2e_keys F11; e2e_wait_for "CALCULADORA"
e2e_settled shown raw
red_on_red=$(raw | python3 -c '
import re, sys
fg, bg, n, on_red = 7, 0, 0, 0
for line in sys.stdin.read().split("\n"):
    for code, ch in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
        if ch:
            n += ch != " " and fg % 8 == 1 and bg == 1
            on_red += ch != " " and bg == 1
            continue
        for p in (code or "0").split(";"):
            p = int(p or 0)
            if p == 0: fg, bg = 7, 0
            elif 30 <= p <= 37: fg = p - 30
            elif 90 <= p <= 97: fg = p - 90 + 8
            elif 40 <= p <= 47: bg = p - 40
print(n, on_red)')
set -- $red_on_red
[ "$2" -gt 100 ] || e2e_fail "TERM=linux: the calculator has only $2 inked cells on red"
[ "$1" = 0 ] || e2e_fail "TERM=linux: $1 cells of the calculator red on red"
e2e_pass "TERM=linux: ANSI colours, no red on red"

e2e_done
