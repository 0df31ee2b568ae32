# The diary as a user meets it: F12 and Alt+= from the main menu, a note kept
# across a restart of the program (and in INDICE.VLX), and "/A" alone.
source "$(dirname "$0")/lib.sh"

months=(ENERO FEBRERO MARZO ABRIL MAYO JUNIO JULIO AGOSTO SETIEMBRE OCTUBRE NOVIEMBRE DICIEMBRE)
read -r year month day <<<"$(date '+%Y %-m %-d')"
rec=$((month * 1000 + day * 10 + year % 10))

# The screen without the rows that hold clocks.
still() { e2e_screen | sed '23d'; }

# F12 and Alt+= open the calendar on today's month; any other key closes it and
# is used up: the menu is as it was.
e2e_start
e2e_wait_for "MENU PRINCIPAL"
e2e_settled menu still
for k in F12 M-=; do
    e2e_keys "$k"
    e2e_wait_for "║Do│Lu│Ma│Mi│Ju│Vi│Sa║"
    e2e_wait_row 8 "${months[month - 1]} *$year"
    e2e_keys x
    e2e_wait_gone "║Do│Lu│Ma"
    e2e_expect "$menu" "$k: menu not as before" still
done
e2e_pass "F12 and Alt+= open the calendar, another key closes it with the menu as before"

# From a form field: twelve months back is the same month a year before; the
# clock keeps the second; Alt+- opens the calculator, whose Alt+= opens no second
# diary; Esc closes each and the form is back.
e2e_keys c
e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"
e2e_keys F12
e2e_wait_for "║Do│Lu│Ma"
for i in $(seq 12); do e2e_keys PPage; done
e2e_wait_row 8 "${months[month - 1]} *$((year - 1))"
for i in 1 2 3; do
    e2e_time_shown sed -n 19p || e2e_fail "the diary shows '$E2E_SHOWN' at $E2E_SECOND"
done
e2e_keys M--
e2e_wait_for "CALCULADORA"
e2e_keys M-=
# A digit after it: once it shows, F12 has been read (the diary did not open twice).
e2e_keys 5; e2e_wait_for "5.00"
e2e_keys Escape
e2e_wait_gone "CALCULADORA"
e2e_screen | grep -q "║Do│Lu│Ma" || e2e_fail "the calendar went with the calculator"
e2e_keys Escape
e2e_wait_gone "║Do│Lu│Ma"
e2e_wait_for "ITEMS:"
e2e_screen | grep -q "CREACION DE BASE DE DATOS" || e2e_fail "not back in the form"
e2e_keys Escape
e2e_wait_for "MENU PRINCIPAL"
e2e_pass "the diary from a form field: months, the clock to the second, Alt+- inside it"

# A note typed, the program ended and started again: the note is still there.
e2e_launch "$(e2e_command); $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"
e2e_keys F12
e2e_wait_for "║Do│Lu│Ma"
e2e_keys Enter
e2e_wait_for "MENSAJE : ["
# In two bursts: the keyboard buffer, like the BIOS one, holds 15 keys.
e2e_keys -l 'llamar a '
e2e_wait_for "MENSAJE : [LLAMAR A "
e2e_keys -l 'Ana 5pm'
e2e_wait_for "MENSAJE : [LLAMAR A ANA 5PM"
e2e_keys Enter
e2e_wait_gone "MENSAJE"
# On the disk already while the calendar waits again.
f="$E2E_DIR/INDICE.VLX"
note=$(printf 'LLAMAR A ANA 5PM' | od -An -tx1 | tr -d ' \n')
stored() { od -An -tx1 -j $(((rec - 1) * 40)) -N 18 "$f" 2>/dev/null | tr -d ' \n'; }
[ "$(stored)" = "1000$note" ] || e2e_fail "with the calendar back, record $rec holds '$(stored)'"
e2e_screen | grep -q "║Do│Lu│Ma" || e2e_fail "the calendar did not come back after the note"
e2e_keys Escape
e2e_wait_gone "║Do│Lu│Ma"
first=$(e2e_pid)
e2e_keys f
restarted() { local p; p=$(e2e_pid) && [ "$p" != "$first" ]; }
_e2e_until 15 restarted || e2e_fail "the program did not start again"
e2e_wait_for "MENU PRINCIPAL" 10
[ "$(stat -c %s "$f")" = $((rec * 40)) ] || e2e_fail "INDICE.VLX is $(stat -c %s "$f") bytes, not $((rec * 40))"
e2e_keys F12
e2e_wait_for "║Do│Lu│Ma"
e2e_keys Enter
e2e_wait_for "MENSAJE : [LLAMAR A ANA 5PM"
e2e_keys Escape Escape
e2e_wait_gone "║Do│Lu│Ma"
e2e_pass "a note is found again after a restart, and stored as record $rec"

# The calendar's clock ticks a few cells at a time: after some seconds the
# terminal shows, colours included, exactly what a whole redraw of it shows.
e2e_launch "exec $(e2e_command)"
e2e_wait_for "MENU PRINCIPAL"
e2e_keys F12
e2e_wait_for "║Do│Lu│Ma"
sleep 3.5
# Each cell as its character, background and attributes, and its foreground
# unless it is a blank; digits masked, as the clocks run.
cells() {
    perl -CS -ne 'BEGIN { %s = () } chomp; my $o = "";
        while (/\G(?:\e\[([0-9;]*)m|(.))/gc) {
            if (defined $1) { for my $p (split /;/, ($1 eq "" ? "0" : $1)) {
                if ($p == 0) { %s = () } elsif ($p == 39) { delete $s{f} } elsif ($p == 49) { delete $s{b} }
                elsif ($p =~ /^(3|9)[0-7]$/) { $s{f} = $p } elsif ($p =~ /^(4|10)[0-7]$/) { $s{b} = $p }
                else { $s{"a$p"} = 1 } } next }
            (my $c = $2) =~ s/[0-9]/#/; my $a = join ",", map { "$_=$s{$_}" } sort grep { $c ne " " || $_ ne "f" } keys %s;
            $o .= "$c\{$a\}" }
        print "$o\n"'
}
masked() { e2e_screen_sgr | cells; }
e2e_settled ticked masked
e2e_resize 82 25; sleep 0.5; e2e_resize 80 25
e2e_expect "$ticked" "the ticking calendar differs from its redraw" masked
e2e_keys Escape
e2e_wait_gone "║Do│Lu│Ma"
e2e_pass "the ticking calendar is what its redraw shows"

# "/A" runs the diary alone and gives the terminal back as it was.
e2e_launch "stty -g >before; $(e2e_command /A); echo \$? >status; stty -g >after"
e2e_wait_for "║Do│Lu│Ma"
e2e_screen | grep -q "MENU PRINCIPAL" && e2e_fail "/A showed the main menu"
e2e_keys q
e2e_gone 5
[ "$(cat "$E2E_DIR/status")" = 0 ] || e2e_fail "/A: status $(cat "$E2E_DIR/status")"
cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "/A: stty settings changed"
e2e_cursor | grep -q " 1$" || e2e_fail "/A: the cursor stays hidden"
e2e_pass "/A alone, terminal restored"

e2e_done
