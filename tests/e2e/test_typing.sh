# Typing as on a Spanish PC keyboard with Caps Lock on: "año" typed in a record
# arrives as AÑO and is stored so (41 A5 4F); and a paste far longer than the
# key backlog reaches a form field whole.
source "$(dirname "$0")/lib.sh"

definition() { e2e_definition NO_HAY 1 0 NOMBRE; }   # GENTE: one field, no records

e2e_start
definition >"$E2E_DIR/GENTE.IND"; : >"$E2E_DIR/GENTE.BDD"
e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "GENTE"; e2e_keys Enter; e2e_wait_for "AGREGA REGISTROS"
e2e_keys a; e2e_wait_for "CAMPO 1:"
e2e_keys -l "año"; e2e_wait_for "[AÑO░"
e2e_keys Enter; e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "ESC CANCELA REGISTRO  2"
[ "$(head -c 3 "$E2E_DIR/GENTE.BDD" | od -An -tx1 | tr -d ' ')" = 41a54f ] ||
    { od -A d -t x1 "$E2E_DIR/GENTE.BDD" | head -3; e2e_fail "año was not stored as 41 A5 4F"; }
e2e_pass "typed año is stored as AÑO, 41 A5 4F"

# 10,000 keys at once: ten letters, 4,994 times a letter and Backspace, then OK.
# A key lost anywhere leaves a letter too many or too few, a lost tail no OK.
paste=$(mktemp)
{ printf 'ABCDEFGHIJ'; for _ in $(seq 4994); do printf 'x\177'; done; printf 'OK'; } >"$paste"
[ "$(wc -c <"$paste")" = 10000 ] || e2e_fail "the paste is not 10,000 keys"
_e2e_tmux load-buffer -b many "$paste"
rm -f "$paste"
_e2e_tmux paste-buffer -b many -d
e2e_wait_for "[ABCDEFGHIJOK░" 30
e2e_pass "a 10,000-key paste arrives whole in a form field"

# Moving about a field just typed in: the letters stay as typed, the cursor goes
# where the keys send it (a terminal that was told the cursor's place wrongly
# redraws letters past the text and leaves the cursor behind).
e2e_keys Escape; e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "AGREGA REGISTROS"
e2e_keys a; e2e_wait_for "ESC CANCELA REGISTRO  2"
e2e_settled start e2e_cursor
row=${start%% *} col=$(echo "$start" | cut -d' ' -f2)
e2e_keys -l XYZ; e2e_wait_for "[XYZ░"
field() { e2e_row "$row" | grep -o '\[[^]]*\]'; }
cursor() { e2e_cursor | cut -d' ' -f1,2; }
e2e_expect "$row $((col + 3))" "the cursor after XYZ" cursor
e2e_keys Left
e2e_expect "$row $((col + 2))" "the cursor after Left" cursor
e2e_expect "[XYZ$(printf '░%.0s' $(seq 37))]" "the field after Left" field
e2e_keys Home
e2e_expect "$row $col" "the cursor after Home" cursor
e2e_keys End
e2e_expect "$row $((col + 3))" "the cursor after End" cursor
e2e_expect "[XYZ$(printf '░%.0s' $(seq 37))]" "the field after Home and End" field
e2e_pass "typed letters, then Left, Home and End: the field as typed, the cursor where sent"

e2e_done
