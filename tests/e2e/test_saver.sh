# The screen saver in a real terminal. Slow (about 70 s, labelled slow): it waits
# out one idle minute, in the database menu; the main menu's minute, and every
# menu's, is timed on the test clock (spine_shell_test, home_test).
source "$(dirname "$0")/lib.sh"

# The time that the big digits show, read back from the screen on the standard
# input ("?" for a cell that is no digit), and the row and column offsets of the
# clock.
saver_time() {
    sed 's/█/#/g; s/▄/=/g' | awk '
    BEGIN {
        f[1] = "       #   ##### ##### #   # ##### ##### ##### ##### ##### #####                "
        f[2] = "       #       #     # #   # #     #         # #   # #   # #   #   #            "
        f[3] = "       #   #####   ### ##### ##### #####     # ##### ##### #   #       =====    "
        f[4] = "       #   #         #     #     # #   #     # #   #     # #   #   #            "
        f[5] = "       #   ##### #####     # ##### #####     # #####     # #####               #"
        for (g = 1; g <= 11; g++) {
            key = ""
            for (r = 1; r <= 5; r++) key = key substr(f[r], 6 * g, 6)
            glyph[key] = substr("1234567890:", g, 1)
        }
    }
    { line[NR] = sprintf("%-80s", $0) }
    END {
        for (t = 1; t <= NR; t++) if (index(line[t], " SISTEMA DE PROTECCION")) break
        if (t > NR) { print "none"; exit }
        col = index(line[t], " SISTEMA") - 14
        row = t - 6
        out = ""
        for (p = 1; p <= 8; p++) {
            key = ""
            for (r = 1; r <= 5; r++) key = key substr(line[row + r], col + 6 * p, 6)
            out = out ((key in glyph) ? glyph[key] : "?")
        }
        print out, row, col
    }'
}

# The digits show the time of day to the second: read them back several times
# and compare with the clock of this machine.
expect_exact_time() {
    local i
    for i in 1 2 3; do
        e2e_time_shown saver_time || e2e_fail "$1: the saver shows '$E2E_SHOWN' at $E2E_SECOND"
    done
}

# Idle minute in the database menu: the saver, then a key leads to the main menu.
e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_crea_base nombre agenda
e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
e2e_wait_for "NO AGREGA CONTRASEÑA"; e2e_keys n
e2e_wait_for "MENU PRINCIPAL"
e2e_keys u; e2e_wait_for "ELIJA"; e2e_keys Enter
e2e_wait_for "AGREGA REGISTROS"
opened=$SECONDS
e2e_wait_for "SISTEMA DE PROTECCION DE PANTALLA" 70
[ $((SECONDS - opened)) -ge 55 ] || e2e_fail "the saver came after $((SECONDS - opened)) s"
e2e_screen | grep -q "AGREGA REGISTROS" && e2e_fail "the database menu is still on the screen"
e2e_screen | grep -q "PRESIONE UNA TECLA PARA CONTINUAR" || e2e_fail "no prompt line"
expect_exact_time "database menu"
e2e_pass "the saver starts after the idle minute of the database menu and shows the time exactly"

# Every ten seconds the clock jumps to a new place; it always shows the time.
place=$(e2e_screen | saver_time | cut -d' ' -f2-)
moved=0
for i in $(seq 48); do   # two moves: the new place may be the old one by chance
    sleep 0.5
    [ "$(e2e_screen | saver_time | cut -d' ' -f2-)" != "$place" ] && { moved=1; break; }
done
[ "$moved" = 1 ] || e2e_fail "the clock stayed at $place for 24 s"
expect_exact_time "after a move"
e2e_pass "the clock moves within ten seconds and keeps the second"

e2e_keys x
e2e_wait_for "MENU PRINCIPAL"
e2e_wait_gone "SISTEMA DE PROTECCION"
# F1 after it: its help shows only if the key did not reach the menu (the message
# box would take F1).
e2e_keys F1; e2e_wait_for "ARRIBA, ABAJO"; e2e_keys Escape; e2e_wait_gone "ARRIBA, ABAJO"
e2e_screen | grep -q "UTILICE SOLAMENTE" && e2e_fail "the key reached the menu"
e2e_pass "a key in the saver leads from the database menu to the main menu"

e2e_done
