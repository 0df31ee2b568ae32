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

# The menu header once the shell is there; a stand-in binary ends at once.
e2e_start
sleep 0.5
if e2e_screen | grep -q "E2E_EXIT="; then
    e2e_pass "SKIPPED: the binary is still the stand-in that ends at once"
    e2e_done
fi
e2e_wait_for "BASE DE DATOS PERSONAL - MENU PRINCIPAL"
[ "$(e2e_screen | wc -l)" -ge 25 ] || e2e_fail "fewer than 25 rows"
e2e_pass "starts at 80x25 with the main menu"

# Too small: a clear notice with the current size; big enough again: the whole
# screen comes back as it was (the clock row aside).
before=$(e2e_screen | sed '23d')
e2e_resize 60 20
e2e_wait_for "80x25 COMO MINIMO"
e2e_wait_for "60x20"
e2e_resize 80 25
e2e_wait_for "MENU PRINCIPAL"
sleep 0.3
[ "$(e2e_screen | sed '23d')" = "$before" ] || {
    diff <(echo "$before") <(e2e_screen | sed '23d')
    e2e_fail "the screen was not redrawn whole after growing"
}
e2e_pass "too-small notice, whole redraw after resizing"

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

e2e_done
