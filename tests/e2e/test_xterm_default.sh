# A real xterm as shipped: its own default size (80x24; 80x25 in test_xterm_tall.sh,
# which sources this one), window operations off (the program's grow request is
# ignored), TERM=xterm as xterm sets it, Alt sending the 8-bit meta form. The main
# menu opens an option by its key, and the xterm shows rows 2-25 of the screen the PC
# shows (rows 1-25 at 80x25); Alt+1 opens the help; "FINALIZA" gives the terminal
# back: below the farewell header, the shell's line after the program in xterm's own
# colours and nothing else coloured, the cursor shown, the tty's settings and the
# bytes of Alt+1 as before (a meta mode the program set is given back); with NO_COLOR the
# message box's button row "< OK >" has ink.
source "$(dirname "${BASH_SOURCE[0]}")/xterm_lib.sh"
XT_TERM=xterm
XT_SIZE=${XT_SIZE:-}
size=${XT_SIZE:-"xterm's default size"}

REF=$(mktemp -d "${TMPDIR:-/tmp}/zorante-ref.XXXXXX")
trap 'xt_stop; e2e_stop; rm -rf "$REF"' EXIT

# The PC: CREA BASE from the main menu, in tmux at 80x25.
e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_keys c
e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"
xt_reference "$REF/create"
e2e_stop

# Around the program, the shell keeps the tty's settings and the two bytes that Alt+1
# sends (raw, one key before the program and one after it).
# The key is typed once the tty is raw (FILE.ready).
alt() { printf 'stty raw -echo; : >%s.ready; dd bs=1 count=2 of=%s 2>/dev/null; stty "$(cat .stty-before)"' "$1" "$1"; }
xt_launch "stty -g >.stty-before; $(alt .alt-before); $(xt_command); s=\$?; stty -g >.stty-after; $(alt .alt-after); (exit \$s)"
two_bytes() { [ "$(stat -c %s "$1" 2>/dev/null)" = 2 ]; }
_e2e_until 10 _xt_exists "$XT_DIR/.alt-before.ready" || xt_fail "the shell did not start"
xt_keys alt+1
_e2e_until 10 two_bytes "$XT_DIR/.alt-before" || xt_fail "the shell did not read Alt+1 before the program"
[ -z "$XT_SIZE" ] && { [ "$XT_COLS x $XT_ROWS" = "80 x 24" ] || xt_fail "xterm's default size is $XT_COLS x $XT_ROWS, not 80 x 24"; }
offset=$((25 - XT_ROWS))

if xt_wait_for "MENU PRINCIPAL"; then
    e2e_pass "$size ($XT_COLS x $XT_ROWS): the main menu shows"
    now=$(xwininfo -id "$XT_WIN" | sed -n 's/^ *\(Width\|Height\): *//p' | tr '\n' x)
    [ "${now%x}" = "$XT_GEOMETRY" ] || xt_miss "$size: the window is ${now%x}, not $XT_GEOMETRY as it opened"
    xt_keys c
    if xt_wait_for "INGRESE LA CANTIDAD DE ITEMS"; then
        xt_settled shown
        printf '%s\n' "$shown" >"$REF/create.xterm"
        if out=$(python3 "$XT_PY" same "$REF/create" "$REF/create.xterm" "$offset"); then
            e2e_pass "$size: C in the main menu opens CREA BASE, rows $((offset + 1))-25 of the PC's screen"
        else
            echo "$out"
            xt_miss "$size: CREA BASE is not the PC's rows $((offset + 1))-25"
        fi
    else
        xt_miss "$size: C in the main menu did not open CREA BASE with its help line on the last row"
    fi
    xt_keys Escape
    xt_wait_for "MENU PRINCIPAL" && xt_wait_gone "INGRESE LA CANTIDAD DE ITEMS" || xt_miss "$size: Esc did not give the main menu back"

    # Alt+1: xterm sends the 8-bit meta form (C2 B1 in UTF-8), not Esc 1.
    xt_keys alt+1
    if xt_wait_for "SOLO SIRVEN LAS LETRAS RESALTADAS"; then
        e2e_pass "$size: Alt+1 in the main menu opens its help"
        xt_keys Escape
        xt_wait_gone "SOLO SIRVEN LAS LETRAS RESALTADAS" || xt_miss "$size: Esc did not close the help"
    else
        xt_miss "$size: Alt+1 in the main menu did not open the help"
        xt_keys Escape
    fi
    xt_wait_for "MENU PRINCIPAL" || xt_miss "$size: the main menu did not come back"
    xt_keys f
else
    xt_miss "$size ($XT_COLS x $XT_ROWS): no main menu"
    # Whatever it shows, the program is ended as a user might: Ctrl+C.
    xt_keys ctrl+c
fi

# The terminal given back: the shell's line in xterm's own colours, below it xterm's
# own background, the cursor shown after it, the tty as before.
if _e2e_until 10 _xt_exists "$XT_DIR/.alt-after.ready"; then
    xt_keys alt+1
    _e2e_until 10 two_bytes "$XT_DIR/.alt-after"
    before=$(od -An -tx1 "$XT_DIR/.alt-before" | tr -d ' ') after=$(od -An -tx1 "$XT_DIR/.alt-after" | tr -d ' ')
    if [ "$before" = "$after" ]; then
        e2e_pass "$size: after the program Alt+1 sends what it sent before ($before)"
    else
        xt_miss "$size: Alt+1 sent $before before the program and '$after' after it"
    fi
fi
if xt_gone 10; then
    xt_settled after
    line=$(printf '%s\n' "$after" | head -n "$XT_ROWS" | grep -n "E2E_EXIT=" | head -1 | cut -d: -f1)
    cells=$(printf '%s\n' "$after" | tail -n "$XT_ROWS")
    # The farewell header stays above the shell's line (as the PC left it); from the
    # shell's line down everything is in xterm's colours but the cursor.
    coloured=$(printf '%s\n' "$cells" | sed -n "$line,\$p" | tr ' ' '\n' | grep -cv "^$XT_DEFAULT_BG/\($XT_DEFAULT_FG\|-\)$")
    cursor=$(printf '%s\n' "$cells" | sed -n "$((line + 1))p" | cut -d' ' -f1)
    marker=$(printf '%s\n' "$cells" | sed -n "${line}p" | cut -d' ' -f1-10 | tr ' ' '\n' | sort -u)
    if [ "$marker" = "$XT_DEFAULT_BG/$XT_DEFAULT_FG" ] && [ "$cursor" = "$XT_DEFAULT_FG/-" ] && [ "$coloured" = 1 ] &&
        cmp -s "$XT_DIR/.stty-before" "$XT_DIR/.stty-after"; then
        e2e_pass "$size: the terminal is given back (the shell's line in #$XT_DEFAULT_FG on #$XT_DEFAULT_BG, the cursor, the tty settings)"
    else
        echo "the shell's line (row $line): $marker; the cursor's cell: $cursor; cells from it down not in xterm's colours (1: the cursor): $coloured"
        cmp "$XT_DIR/.stty-before" "$XT_DIR/.stty-after"
        xt_miss "$size: the terminal was not given back as it was"
    fi
else
    xt_miss "$size: the program did not end"
fi

# NO_COLOR: the message box of USA BASE without databases shows its button.
XT_ENV=(NO_COLOR=1)
xt_start
if xt_wait_for "MENU PRINCIPAL"; then
    xt_keys u
    if xt_wait_for "NO EXISTEN BASES DE DATOS DEFINIDAS"; then
        xt_settled shown
        if printf '%s\n' "$shown" | head -n "$XT_ROWS" | grep -qF "< OK >"; then
            e2e_pass "$size, NO_COLOR: the message box's button row \"< OK >\" has ink"
        else
            xt_miss "$size, NO_COLOR: the message box's button row \"< OK >\" is blank"
        fi
    else
        xt_miss "$size, NO_COLOR: USA BASE did not say there are no databases"
    fi
else
    xt_miss "$size, NO_COLOR: no main menu"
fi

e2e_done
