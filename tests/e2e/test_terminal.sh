# The terminal face as a user meets it: start-up at 80x25, a terminal that is too
# small, Alt forms of the function keys, the farewell rows, and the terminal given
# back after a signal.
source "$(dirname "$0")/lib.sh"

# --help and --version print and end without touching the terminal: they work
# with no terminal at all and write no control sequence.
out=$("$E2E_BIN" --help </dev/null 2>&1) || e2e_fail "--help failed"
for want in "/C" "/A" "/B" "Alt+1" "ZORANTE_PRINTER" "ZORANTE_MOUSE" "ZORANTE_DATA" "NO_COLOR"; do
    grep -qF -- "$want" <<<"$out" || e2e_fail "--help lacks $want"
done
[ "$(printf '%s' "$out" | tr -d '\n' | LC_ALL=C grep -c $'\e')" = 0 ] || e2e_fail "--help wrote a control sequence"
[ "$("$E2E_BIN" --version </dev/null)" = "ZORANTE-KIP 3.0" ] || e2e_fail "--version"
e2e_pass "--help and --version"

still() { e2e_screen | sed '23d'; }   # row 23 holds the running clock

e2e_start
e2e_wait_for "BASE DE DATOS PERSONAL - MENU PRINCIPAL"
[ "$(e2e_screen | wc -l)" -ge 25 ] || e2e_fail "fewer than 25 rows"
e2e_pass "starts at 80x25 with the main menu"

# Too small: a clear notice with the current size; big enough again: the whole
# screen comes back as it was (the clock row aside).
e2e_settled before still
e2e_resize 60 20
e2e_wait_for "80x25 COMO MINIMO"
e2e_wait_for "60x20"
e2e_resize 80 25
e2e_wait_for "MENU PRINCIPAL"
e2e_expect "$before" "the screen was not redrawn whole after growing" still
e2e_pass "too-small notice, whole redraw after resizing"

# Every glyph of the PC's character set is shown as itself, control codes too: a
# record whose field holds the bytes 1-31, 127, 255 and 0, listed on the screen.
ind() {  # a definition file: no password, one field GLIFOS, one record
    printf '\006\000NO_HAY'; head -c 120 /dev/zero
    printf '\000\000\200\077'; head -c 124 /dev/zero
    printf '\000\000\200\077'; head -c 124 /dev/zero
    head -c 128 /dev/zero
    printf '\006\000GLIFOS'
}
ind >"$E2E_DIR/GLIFOS.IND"
{ for b in $(seq 1 31) 127 255 0; do printf "\\$(printf %03o "$b")"; done; head -c 526 /dev/zero | tr '\0' ' '; } >"$E2E_DIR/GLIFOS.BDD"
e2e_keys u; e2e_wait_for "GLIFOS"; e2e_keys Enter
e2e_wait_for "LISTADOS"; e2e_keys l; e2e_wait_for "PANTALLA"; e2e_keys p
e2e_wait_for "CONTINUO"; e2e_keys 4
e2e_wait_for "PRESIONE UNA TECLA"
want="GLIFOS : ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"$'\u00a0'" "
e2e_screen | grep -qF -- "$want" || e2e_fail "the CP437 glyphs are not shown as such"
e2e_keys Enter; e2e_wait_for "LISTADOS"; e2e_keys r; e2e_wait_for "MENU PRINCIPAL"
e2e_pass "CP437 glyphs 1-31, 127, 255 and 0 on the screen"

# Alt+= stands for F12 (the diary); a lone Esc is Esc (it closes the diary).
e2e_keys M-=
e2e_wait_for "Do│Lu│Ma"
e2e_keys Escape
e2e_wait_gone "Do│Lu│Ma"
e2e_wait_for "MENU PRINCIPAL"
e2e_pass "Alt+= opens the diary, Esc alone closes it"

# The farewell header stays above the prompt, below it nothing but the prompt.
e2e_keys f
e2e_gone 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after FINALIZA"
e2e_row 2 | grep -q "GRACIAS POR USAR ESTE PROGRAMA" || e2e_fail "farewell header not left on row 2"
e2e_screen | grep -n "E2E_EXIT=0" | grep -q "^5:" || e2e_fail "the prompt is not right below the header"
e2e_pass "farewell rows left above the prompt"

# After FINALIZA the cursor is visible again and the prompt has no colours left.
e2e_cursor | grep -q " 1$" || e2e_fail "the cursor stays hidden after the end"
e2e_screen_sgr | grep "E2E_EXIT=" | grep -q $'\e\[\(1\|[34][0-7]\|7\)m' && e2e_fail "colours left over on the prompt"
e2e_pass "cursor shown, no colours left after the end"

# Started in a terminal that is too small: the notice, and a key typed at it does
# nothing (the A would have opened the about box); grown, the main menu answers.
e2e_launch "sleep 0.5; exec $(e2e_command)"
e2e_resize 60 20
e2e_wait_for "AGRANDE LA VENTANA"
# Grown only once the program has read the key: the bytes it has read go up (or,
# where /proc shows them to root only, the terminal holds no unread input).
read_bytes() { awk '/^rchar/ { print $2 }' "/proc/$(e2e_pid)/io" 2>/dev/null; }
tty=$(_e2e_tmux display-message -p '#{pane_tty}')
unread() { perl -e 'open(my $t, "<", $ARGV[0]) or exit 1; my $n = pack("i", 0); ioctl($t, 0x541B, $n) or exit 1; print unpack("i", $n)' "$tty"; }
was=$(read_bytes)
e2e_keys a
if [ -n "$was" ]; then
    _e2e_until 10 eval '[ "$(read_bytes)" -gt "$was" ]' || e2e_fail "the program did not read the key"
else
    sleep 0.3
    _e2e_until 10 eval '[ "$(unread)" = 0 ]' || e2e_fail "the program did not read the key"
fi
e2e_resize 80 25
e2e_wait_for "MENU PRINCIPAL"
# F1 after it: the help shows only if the A did nothing (the about box would take F1).
e2e_keys F1; e2e_wait_for "ARRIBA, ABAJO"; e2e_keys Escape; e2e_wait_gone "ARRIBA, ABAJO"
_e2e_has "ZORANTE-KIP" && e2e_fail "a key typed at the notice opened the about box"
e2e_keys a
e2e_wait_for "CUALQUIER TECLA"
e2e_keys Enter
e2e_wait_gone "CUALQUIER TECLA"
e2e_pass "keys typed at the too-small notice are dropped"

# The keys of the other terminal descriptions tmux is used with: F1, F11, F12 and
# the editing keys of a field (Home, Delete, End, Backspace) in CREA BASE.
for term in screen-256color tmux-256color xterm; do
    E2E_ENV=(TERM=$term)
    e2e_start
    e2e_wait_for "MENU PRINCIPAL"
    e2e_keys F12; e2e_wait_for "Do│Lu│Ma"; e2e_keys Escape; e2e_wait_gone "Do│Lu│Ma"
    e2e_keys F11; e2e_wait_for "CALCULADORA"; e2e_keys Escape; e2e_wait_gone "CALCULADORA"
    e2e_keys F1; e2e_wait_for "ARRIBA, ABAJO"; e2e_keys Escape; e2e_wait_gone "ARRIBA, ABAJO"
    e2e_keys c; e2e_wait_for "ITEMS:"
    e2e_keys 1 2 Home DC; e2e_wait_for "[2░]"
    e2e_keys End BSpace; e2e_wait_for "[░░]"
    e2e_pass "TERM=$term: F1, F11, F12, Home, Delete, End, Backspace"
done
# An xterm description of eight colours: the terminal takes the bright ones all the
# same, so they are sent as bright colours; NO_COLOR: no colour at all.
e2e_screen_sgr | grep -q $'\e\[9[0-7]m' || e2e_fail "TERM=xterm: no bright colours"
E2E_ENV=(NO_COLOR=1)
e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_settled shown e2e_screen_sgr
e2e_screen_sgr | grep -q $'\e\[[34][0-7]m' && e2e_fail "NO_COLOR: colours on the screen"
e2e_screen_sgr | grep -q $'\e\[7m' || e2e_fail "NO_COLOR: the header is not shown inverse"
E2E_ENV=()
e2e_pass "an 8-colour xterm in bright colours, NO_COLOR as monochrome"

# The mouse: a click ends the field being edited, and the form edits it again with
# its text kept (the cursor back after the text).
E2E_ENV=(ZORANTE_MOUSE=1)
e2e_start
E2E_ENV=()
e2e_wait_for "MENU PRINCIPAL"
e2e_keys c; e2e_wait_for "ITEMS:"
e2e_keys 1 Home
e2e_wait_for "[1░]"
at() { e2e_cursor | cut -d' ' -f1,2; }
e2e_settled before at
e2e_keys -l $'\e[<0;14;11M'; sleep 0.1; e2e_keys -l $'\e[<0;14;11m'
e2e_expect "$(echo "$before" | awk '{ print $1, $2 + 1 }')" "a click did not end the field (the cursor was at $before)" at
e2e_pass "a mouse click ends the field being edited"

# A signal ends the program with the terminal as it was (stty settings equal),
# and the status 128 + signal.
for sig in TERM HUP; do
    e2e_launch "stty -g >before; $(e2e_command); echo \$? >status; stty -g >after"
    e2e_wait_for "MENU PRINCIPAL"
    kill -"$sig" "$(e2e_pid)"
    e2e_gone 5
    want=$((128 + $(kill -l "$sig")))
    [ "$(cat "$E2E_DIR/status")" = "$want" ] || e2e_fail "SIG$sig: status $(cat "$E2E_DIR/status"), not $want"
    cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "SIG$sig: stty settings changed"
done
e2e_launch "stty -g >before; $(e2e_command); echo \$? >status; stty -g >after"
e2e_wait_for "MENU PRINCIPAL"
e2e_keys C-c
e2e_gone 5
[ "$(cat "$E2E_DIR/status")" = 130 ] || e2e_fail "Ctrl+C: status $(cat "$E2E_DIR/status")"
cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "Ctrl+C: stty settings changed"
e2e_pass "SIGTERM, SIGHUP and Ctrl+C give the terminal back"
# The end after a switch gives the terminal back the same way.
e2e_launch "stty -g >before; $(e2e_command /C); echo \$? >status; stty -g >after"
e2e_wait_for "CALCULADORA"
e2e_keys Escape
e2e_gone 5
[ "$(cat "$E2E_DIR/status")" = 0 ] || e2e_fail "/C: status $(cat "$E2E_DIR/status")"
cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "/C: stty settings changed"
e2e_cursor | grep -q " 1$" || e2e_fail "/C: the cursor stays hidden"
e2e_pass "the end after /C gives the terminal back"

e2e_done
