# Terminals as people have them: an unknown option or a terminal that cannot draw
# the screen refused before anything is drawn, readable colours on an 8-colour
# terminal, an 80x24 window asked to grow (and given its size back), the notice
# where it cannot grow, and a larger window with the screen centred.
source "$(dirname "$0")/lib.sh"

# Options: an unknown one is a usage error that never reaches the terminal (with
# no terminal at all it would otherwise end with status 1).
"$E2E_BIN" --bogus </dev/null >"${TMPDIR:-/tmp}/zorante-out.$$" 2>"${TMPDIR:-/tmp}/zorante-err.$$"
status=$?
out=$(cat "${TMPDIR:-/tmp}/zorante-out.$$"); err=$(cat "${TMPDIR:-/tmp}/zorante-err.$$")
rm -f "${TMPDIR:-/tmp}/zorante-out.$$" "${TMPDIR:-/tmp}/zorante-err.$$"
[ "$status" = 2 ] || e2e_fail "--bogus: status $status"
[ -z "$out" ] || e2e_fail "--bogus wrote to standard output"
grep -qF -- "--bogus" <<<"$err" && grep -qF "Uso: zorante" <<<"$err" || e2e_fail "--bogus: message '$err'"
[ "$("$E2E_BIN" -V </dev/null)" = "ZORANTE-KIP 3.0" ] || e2e_fail "-V"
help=$(ZORANTE_DATA=/opt/ayuda "$E2E_BIN" -h </dev/null) || e2e_fail "-h failed"
grep -qF "buscados aqui y luego en /opt/ayuda" <<<"$help" || e2e_fail "-h does not name the help folders"
e2e_pass "--bogus exits 2 untouched; -h and -V; the help folders named"

# TERM=dumb, and no TERM at all: the same message and status, nothing drawn.
for env in TERM=dumb -u\ TERM; do
    e2e_launch "env $env $(e2e_command | sed 's/^env TERM=[^ ]* //')"
    e2e_gone 5
    [ "$E2E_STATUS" = 1 ] || e2e_fail "$env: status $E2E_STATUS"
    [ "$(e2e_screen | grep -v '^$')" = "zorante: esta terminal no se puede usar (revise TERM)
E2E_EXIT=1" ] || e2e_fail "$env: not the message alone"
done
e2e_pass "TERM=dumb is refused as an unset TERM"

# The colours in effect where TEXT starts on row ROW of the screen: "fg bg"
# (0-15, or d for the terminal's default).
colours_at() {  # colours_at ROW TEXT
    e2e_screen_sgr | sed -n "${1}p" | LC_ALL=C awk -v want="$2" '{
        line = $0; fg = "d"; bg = "d"
        while (1) {
            if (match(line, /\033\[[0-9;]*m/)) {
                seg = substr(line, 1, RSTART - 1); code = substr(line, RSTART + 2, RLENGTH - 3)
                rest = substr(line, RSTART + RLENGTH)
            } else { seg = line; code = ""; rest = "" }
            if (index(seg, want)) { print fg, bg; exit }
            if (rest == "" && code == "") exit
            n = split(code, p, ";"); if (n == 0) { n = 1; p[1] = 0 }
            for (i = 1; i <= n; i++) {
                v = p[i] + 0
                if (v == 0) { fg = "d"; bg = "d" }
                else if (v >= 30 && v <= 37) fg = v - 30
                else if (v == 39) fg = "d"
                else if (v >= 40 && v <= 47) bg = v - 40
                else if (v == 49) bg = "d"
                else if (v >= 90 && v <= 97) fg = v - 82
                else if (v >= 100 && v <= 107) bg = v - 92
                else if ((v == 38 || v == 48) && p[i + 1] == 5) { if (v == 38) fg = p[i + 2] + 0; else bg = p[i + 2] + 0; i += 2 }
            }
            line = rest
        }
    }'
}
readable() {  # readable ROW TEXT WHAT: fails unless TEXT on ROW differs from its background
    local c
    c=$(colours_at "$1" "$2")
    [ -n "$c" ] || e2e_fail "$3: '$2' not found on row $1"
    set -- "$3" $c
    [ "$2" != "$3" ] || e2e_fail "$1: foreground $2 on background $3"
}

# An 8-colour terminal: the record form's labels and typed text, light red on red
# on the PC, and the note dialog's.
definition() { e2e_definition NO_HAY 1 0 NOMBRE; }   # GENTE: one field, no records
# xterm takes the bright colours though its description says 8; the Linux console's
# description gets bold and, where that would vanish, a contrasting colour.
for term in xterm linux; do
    E2E_ENV=(TERM=$term)
    e2e_start
    E2E_ENV=()
    definition >"$E2E_DIR/GENTE.IND"; : >"$E2E_DIR/GENTE.BDD"
    e2e_wait_for "MENU PRINCIPAL"
    e2e_keys u; e2e_wait_for "GENTE"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"; e2e_keys a
    e2e_wait_for "CAMPO 1:"
    e2e_keys -l "perez"; e2e_wait_for "[PEREZ░"
    row=$(e2e_screen | grep -n "CAMPO 1:" | cut -d: -f1)
    readable "$row" "CAMPO 1:" "the record form's label"
    readable "$row" "PEREZ" "the text typed in the record form"
    readable "$(e2e_screen | grep -n "ESC CANCELA" | cut -d: -f1)" "ESC CANCELA" "the record form's frame"
    e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
    e2e_keys F12; e2e_wait_for "║Do│Lu│Ma"; e2e_keys Enter
    e2e_wait_for "MENSAJE : ["
    e2e_keys -l "cita"; e2e_wait_for "[CITA░"
    row=$(e2e_screen | grep -n "MENSAJE : \[" | cut -d: -f1)
    readable "$row" "MENSAJE" "the note dialog's label"
    readable "$row" "CITA" "the text typed in the note dialog"
    e2e_pass "TERM=$term: labels and typed text of the record form and the note dialog readable"
done

# A window of 80x24 with an xterm description: the program asks it for 80x25. The
# test plays a terminal that honours the request (tmux does not): when the
# request has come, the window grows. At the end the old size is asked back.
sent() { LC_ALL=C grep -qF -- "$1" "$E2E_DIR/out.bytes" 2>/dev/null; }
# started_at TERM: the program started with that description in a window of 80x24,
# its output recorded in out.bytes from its first byte.
started_at() {
    E2E_ENV=(TERM=$1)
    e2e_launch "while [ ! -e go ]; do sleep 0.05; done; $(e2e_command); echo \$? >status"
    E2E_ENV=()
    _e2e_tmux pipe-pane -O "cat >>$(printf %q "$E2E_DIR/out.bytes")"
    e2e_resize 80 24
    touch "$E2E_DIR/go"
}
started_at xterm
_e2e_until 10 sent $'\e[8;25;80t' || e2e_fail "no window-size request at 80x24"
e2e_resize 80 25
e2e_wait_for "MENU PRINCIPAL"
sent "80x25 COMO MINIMO" && e2e_fail "the notice was drawn although the window grew"
e2e_keys f
_e2e_until 10 test -s "$E2E_DIR/status" || e2e_fail "the program did not end"
_e2e_until 5 sent $'\e[8;24;80t' || e2e_fail "the old size was not given back"
# Ended by Ctrl+C, the program gives the size back too.
started_at xterm
_e2e_until 10 sent $'\e[8;25;80t' || e2e_fail "no window-size request at 80x24"
e2e_resize 80 25
e2e_wait_for "MENU PRINCIPAL"
e2e_keys C-c
_e2e_until 10 test -s "$E2E_DIR/status" || e2e_fail "Ctrl+C did not end the program"
_e2e_until 5 sent $'\e[8;24;80t' || e2e_fail "Ctrl+C: the old size was not given back"
e2e_pass "80x24 asked to grow to 80x25, and given back at the end (also after Ctrl+C)"

# A terminal that does not grow: after the request, the program works at 80x24,
# showing rows 2-25 of its screen (row 1 holds only the header's top edge); a
# key opens its option, and the field help of row 25 is on view.
started_at xterm
sent_request() { sent $'\e[8;25;80t'; }
_e2e_until 10 sent_request || e2e_fail "no request at 80x24"
e2e_wait_for "MENU PRINCIPAL"
e2e_row 1 | grep -q "║ *BASE DE DATOS PERSONAL - MENU PRINCIPAL *║▒▒" || e2e_fail "80x24: screen row 2 is not on row 1"
e2e_row 22 | grep -q "HORA :  [0-2][0-9]:[0-5][0-9]:[0-5][0-9]" || e2e_fail "80x24: the clock is not on row 22"
sent "AGRANDE LA VENTANA" && e2e_fail "80x24: the notice was drawn"
e2e_keys c; e2e_wait_for "ITEMS:"
e2e_row 24 | grep -q "[A-Z]" || e2e_fail "80x24: the field help of screen row 25 is not on row 24"
e2e_pass "80x24 that does not grow: screen rows 2-25, a key opens its option"

# Smaller than 80x24: the notice, with how to grow the window; at 80x25 the screen
# is whole again at once.
started_at xterm
e2e_wait_for "MENU PRINCIPAL"
e2e_resize 80 23
e2e_wait_for "AGRANDE LA VENTANA PARA SEGUIR"
e2e_wait_for "ARRASTRE SU BORDE, MAXIMICELA"
e2e_wait_for "VT FONTS"
e2e_wait_for "80x23"
e2e_resize 80 25
e2e_wait_for "MENU PRINCIPAL"
e2e_row 2 | grep -q "║ *BASE DE DATOS PERSONAL - MENU PRINCIPAL *║▒▒" || e2e_fail "80x25 again: the header is not on row 2"
e2e_pass "the notice, with how to grow the window, where it is smaller than 80x24"

# tmux's own description: no request; the screen at 80x24 at once, the notice smaller.
started_at tmux-256color
e2e_wait_for "MENU PRINCIPAL"
sent $'\e[8;25;80t' && e2e_fail "a window-size request sent to tmux"
e2e_resize 79 24
e2e_wait_for "AGRANDE LA VENTANA"
e2e_pass "TERM=tmux-256color: no request, 80x24 shown, the notice when narrower"

# A window of 120x40: the screen in its middle (rows 8-32 from column 21), the
# surround empty and uncoloured; a click is taken at the screen's own cell.
still() { e2e_screen | sed '23d'; }   # row 23 holds the running clock
E2E_ENV=(ZORANTE_MOUSE=1)
e2e_start
E2E_ENV=()
e2e_wait_for "MENU PRINCIPAL"
e2e_settled small still
e2e_resize 120 40
_e2e_until 10 eval 'e2e_row 9 | grep -q "^ \{20\}░░║ *BASE DE DATOS PERSONAL - MENU PRINCIPAL"' ||
    e2e_fail "the title is not at row 9 from column 21"
centred() { e2e_screen | sed -n '8,32p' | sed '23d' | sed 's/^ \{20\}//'; }
e2e_expect "$small" "the 80x25 screen is not drawn whole at row 8, column 21" centred
e2e_screen | sed -n '8,32p' | grep -qv '^ \{20\}[^ ]' && e2e_fail "a row of the screen does not start at column 21"
[ -z "$(e2e_screen_sgr | sed -n '1,7p;33,40p' | tr -d ' \n')" ] || e2e_fail "the surround is not empty and uncoloured"
e2e_keys c; e2e_wait_for "ITEMS:"
e2e_keys 1 Home
e2e_wait_for "[1░]"
at() { e2e_cursor | cut -d' ' -f1,2; }
e2e_settled before at
# The field is at screen row 11, column 13; a click at its cell 14 ends it.
e2e_keys -l $'\e[<0;34;18M'; sleep 0.1; e2e_keys -l $'\e[<0;34;18m'
e2e_expect "$(echo "$before" | awk '{ print $1, $2 + 1 }')" "a click in the centred screen did not end the field (the cursor was at $before)" at
e2e_pass "120x40: the screen centred, the surround untouched, a click translated"

e2e_done
