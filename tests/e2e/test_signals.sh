# Signals and stops as a user meets them: Ctrl+\ and every other signal that ends
# the program give the terminal back (modes, cursor, normal screen) and leave no
# core file even where core files are on; a stop and `fg` give the program its
# terminal and its screen back; a terminal that takes no output ends the program
# as a hang-up does, without spinning.
source "$(dirname "$0")/lib.sh"

# Started where core files are enabled, the shell's modes noted before and after.
watched() { e2e_launch "ulimit -c unlimited; stty -g >before; $(e2e_command); echo \$? >status; stty -g >after"; }

given_back() {  # given_back WHAT STATUS
    e2e_gone 5
    [ "$(cat "$E2E_DIR/status")" = "$2" ] || e2e_fail "$1: status $(cat "$E2E_DIR/status"), not $2"
    cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "$1: stty settings changed"
    e2e_cursor | grep -q " 1$" || e2e_fail "$1: the cursor stays hidden"
    [ "$(_e2e_tmux display-message -p '#{alternate_on}')" = 0 ] || e2e_fail "$1: the alternate screen stays on"
    ls "$E2E_DIR" | grep -q '^core' && e2e_fail "$1: a core file was written"
    return 0
}

watched
e2e_wait_for "MENU PRINCIPAL"
e2e_keys 'C-\'
given_back "Ctrl+\\" $((128 + $(kill -l QUIT)))
e2e_pass "Ctrl+\\ gives the terminal back, no core file"

for sig in USR1 USR2 ALRM VTALRM RTMIN SEGV ABRT BUS; do
    watched
    e2e_wait_for "MENU PRINCIPAL"
    kill -"$sig" "$(e2e_pid)"
    given_back "SIG$sig" $((128 + $(kill -l "$sig")))
done
e2e_pass "SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGRTMIN, SIGSEGV, SIGABRT, SIGBUS give the terminal back"

# Stopped and continued from an interactive shell, which takes the terminal in
# between: the program's modes and its whole screen come back, and keys work.
e2e_launch "exec env PS1='$ ' bash --norc --noprofile -i"
e2e_wait_for '$'
e2e_keys -l "$(e2e_command)"; e2e_keys Enter
e2e_wait_for "MENU PRINCIPAL"
still() { e2e_screen | sed '23d'; }   # row 23 holds the running clock
e2e_settled screen still
tty=$(_e2e_tmux display-message -p '#{pane_tty}')
program=$(stty -F "$tty" -g)
for stop in "kill -STOP" "Ctrl+Z"; do
    if [ "$stop" = "Ctrl+Z" ]; then e2e_keys C-z; else kill -STOP "$(e2e_pid)"; fi
    e2e_wait_for "Stopped"
    [ "$(stty -F "$tty" -g)" != "$program" ] || e2e_fail "$stop: the shell did not take the terminal"
    e2e_keys -l fg; e2e_keys Enter
    e2e_expect "$screen" "$stop, fg: the screen was not drawn again" still
    [ "$(stty -F "$tty" -g)" = "$program" ] || e2e_fail "$stop, fg: the terminal is not in the program's modes"
    e2e_keys a; e2e_wait_for "CUALQUIER TECLA"
    e2e_keys Enter; e2e_wait_gone "CUALQUIER TECLA"
    e2e_pass "$stop, then fg: the program's modes and screen are back, keys work"
done

# Output that the terminal never takes (stopped, on a descriptor another program
# made non-blocking): the program ends by a hang-up within its time limit and uses
# next to no processor meanwhile; a signal then ends it at once.
stalled="perl -MFcntl -MPOSIX -e 'fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die; tcflow(1, TCOOFF) or die'"
e2e_launch "stty -g >before; $stalled; $(e2e_command); echo \$? >status; stty -g >after"
_e2e_until 5 e2e_pid >/dev/null || e2e_fail "the program did not start"
pid=$(e2e_pid)
sleep 3
ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
[ "$ticks" -le 30 ] || e2e_fail "the program spun on a terminal that takes nothing ($ticks ticks in 3 s)"
_e2e_until 15 test -s "$E2E_DIR/status" || e2e_fail "the program did not end on a terminal that takes nothing"
[ "$(cat "$E2E_DIR/status")" = 129 ] || e2e_fail "stalled: status $(cat "$E2E_DIR/status"), not 129"
cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || e2e_fail "stalled: stty settings changed"
e2e_launch "$stalled; $(e2e_command); echo \$? >status"
_e2e_until 5 e2e_pid >/dev/null || e2e_fail "the program did not start"
sleep 1
start=$SECONDS
kill -TERM "$(e2e_pid)"
_e2e_until 5 test -s "$E2E_DIR/status" || e2e_fail "SIGTERM did not end the program on a stalled terminal"
[ $((SECONDS - start)) -le 3 ] || e2e_fail "SIGTERM on a stalled terminal took $((SECONDS - start)) s"
[ "$(cat "$E2E_DIR/status")" = 143 ] || e2e_fail "stalled, SIGTERM: status $(cat "$E2E_DIR/status")"
e2e_pass "a terminal that takes nothing ends the program as a hang-up, without spinning"

e2e_done
