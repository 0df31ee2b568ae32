# Help lines wider than the help window, in a real terminal: a line of 100
# characters and one of a million are shown cut at the window's frame, and Esc
# gives the main menu back as it was, colours included.
source "$(dirname "$0")/lib.sh"

still() { e2e_screen | sed '23d'; }   # row 23 holds the clock
still_sgr() { e2e_screen_sgr | sed '23d'; }

e2e_start
e2e_wait_for "MENU PRINCIPAL"
{
    printf ':PPAL\r\nCORTA\r\n'
    printf '%0100d\r\n' 0 | tr 0 A
    head -c 1000000 /dev/zero | tr '\0' B; printf '\r\n'
    printf '~~\r\n'
} >"$E2E_DIR/VELMIR.HLP"
e2e_settled menu still
e2e_settled menu_sgr still_sgr

e2e_keys F1
e2e_wait_for "ARRIBA, ABAJO, PGUP, PGDN, END, ENTER, ESC"
e2e_wait_row 9 "^.....A\{74\}│"
e2e_wait_row 10 "^.....B\{74\}│"
e2e_keys Escape
e2e_wait_gone "ARRIBA, ABAJO, PGUP"
e2e_expect "$menu" "the main menu did not come back unchanged" still
e2e_expect "$menu_sgr" "the main menu's colours changed" still_sgr
e2e_pass "long help lines are cut at the frame; Esc brings the menu back"

e2e_keys f
e2e_gone 10
e2e_done
