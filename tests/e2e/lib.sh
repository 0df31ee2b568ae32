# Helpers for tests that run the real zorante binary in tmux at exactly 80x25.
#
# A test script is run as:  bash test_x.sh ZORANTE_BINARY DATA_FOLDER
# and starts with:          source "$(dirname "$0")/lib.sh"
#
#   e2e_start [args...]   starts the program (with the given arguments) in a fresh
#                         temporary folder $E2E_DIR, in a private tmux server at
#                         80x25, with TERM=xterm-256color, LANG=C.UTF-8 and
#                         ZORANTE_DATA=<data folder>. Extra environment for the
#                         program: set E2E_ENV=(NAME=value ...) before the call.
#                         After the program ends, the pane shows "E2E_EXIT=<status>".
#   e2e_command [args...]  prints the shell command line that starts the program
#                         as e2e_start does (for e2e_launch).
#   e2e_launch LINE       like e2e_start, but runs the shell command LINE in the
#                         pane (in $E2E_DIR), e.g. "stty -g >a; $(e2e_command); ...".
#   e2e_keys KEY...       tmux send-keys: key names (Enter Escape Tab BTab F1 M-1 Up
#                         ...) and words; e2e_keys -l 'text' sends text literally.
#   e2e_wait_for TEXT [SECONDS]
#                         waits until TEXT is on the screen (default 10 s: a
#                         loaded machine may be slow); on timeout it fails the
#                         test and dumps the screen.
#   e2e_wait_gone TEXT [SECONDS]  waits until TEXT has left the screen.
#   e2e_wait_row N PATTERN [SECONDS]
#                         waits until row N matches PATTERN (grep).
#   e2e_settled VAR COMMAND...
#                         waits until COMMAND (e.g. e2e_screen) prints the same
#                         twice 0.3 s apart and stores that in VAR: a picture taken
#                         once the program has drawn all of it.
#   e2e_expect WANT MESSAGE COMMAND...
#                         waits (10 s) until COMMAND prints WANT; on timeout it
#                         shows the difference and fails with MESSAGE.
#   e2e_time_shown FILTER...
#                         true when the screen, taken inside one second of this
#                         machine's clock (after its first 0.4 s, which the
#                         program has to draw it) and given to FILTER, shows that
#                         second as HH:MM:SS. A screen that the load of the
#                         machine pushed over the turn of a second is taken
#                         again. It leaves what FILTER printed in $E2E_SHOWN and
#                         the second in $E2E_SECOND.
#   e2e_screen            the screen as text (25 lines).
#   e2e_row N             row N (1-based) of the screen.
#   e2e_screen_sgr        the screen with its colours and attributes as escape
#                         sequences (capture-pane -e). A 256-colour index or a
#                         direct colour is read as the PC colour nearest to it,
#                         written as its ANSI code (30-37, 90-97; 40-47, 100-107).
#   e2e_cursor            "ROW COL VISIBLE" of the terminal's cursor (1-based; 1 or 0).
#   e2e_gone [SECONDS]    waits for the program to end; its exit status is then in
#                         $E2E_STATUS.
#   e2e_pid               the program's process id.
#   e2e_resize COLS ROWS  resizes the terminal.
#   e2e_stop              ends the tmux server and removes $E2E_DIR (also run on exit).
#   e2e_pass MESSAGE      reports one passed check.
#   e2e_fail MESSAGE      reports a failure with the screen and ends the test (status 1).
#   e2e_done              ends the test: status 0 when nothing failed.
#   e2e_crea_base FIELD NAME
#                         from the main menu, CREA BASE of one field FIELD named
#                         NAME: the keys up to the name's Enter (the confirmation
#                         that follows is the caller's).
#   e2e_definition PASSWORD FIELDS COUNT NAME...
#                         prints a definition file as the program writes it: the
#                         password, the number of fields and the record count (as
#                         singles), then the field names; the last name ends the file.
set -u
# The screens are read back as UTF-8 text, whatever the machine's own locale.
export LC_ALL=C.UTF-8

E2E_BIN=$(readlink -f "${1:?usage: $0 ZORANTE_BINARY DATA_FOLDER}")
E2E_DATA=$(readlink -f "${2:?usage: $0 ZORANTE_BINARY DATA_FOLDER}")
E2E_SOCK="zorante-e2e-$$-$RANDOM"
E2E_DIR=""
E2E_STATUS=""
E2E_FAILED=0
E2E_ENV=()

_e2e_tmux() { tmux -L "$E2E_SOCK" "$@"; }

e2e_stop() {
    _e2e_tmux kill-server 2>/dev/null || true
    # The server goes away after the command returns; the next start waits for it.
    local i
    for i in $(seq 20); do _e2e_tmux has-session 2>/dev/null || break; sleep 0.05; done
    if [ -n "$E2E_DIR" ] && [ -d "$E2E_DIR" ]; then rm -rf "$E2E_DIR"; fi
    E2E_DIR=""
}
trap e2e_stop EXIT
trap 'exit 130' INT TERM

e2e_command() {
    local cmd q
    cmd="env TERM=xterm-256color LANG=C.UTF-8 ZORANTE_DATA=$(printf %q "$E2E_DATA")"
    for q in "${E2E_ENV[@]}"; do cmd+=" $(printf %q "$q")"; done
    cmd+=" $(printf %q "$E2E_BIN")"
    for q in "$@"; do cmd+=" $(printf %q "$q")"; done
    printf '%s\n' "$cmd"
}

e2e_launch() {
    e2e_stop
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zorante-e2e.XXXXXX")
    E2E_STATUS=""
    local line="cd $(printf %q "$E2E_DIR") && { $1; }"
    # The pane outlives the program so its exit status can be read back. A server
    # still going away after e2e_stop can refuse the first client: try again.
    local tries
    for tries in 1 2 3 4 5; do
        _e2e_tmux -f /dev/null new-session -d -x 80 -y 25 \
            "bash -c $(printf %q "$line"); echo E2E_EXIT=\$?; sleep 600" 2>/dev/null && break
        [ "$tries" = 5 ] && e2e_fail "tmux did not start"
        sleep 0.2
    done
    _e2e_tmux set-option -g status off >/dev/null
    _e2e_tmux resize-window -x 80 -y 25 2>/dev/null || true
}

e2e_start() { e2e_launch "exec $(e2e_command "$@")"; }

e2e_keys() { _e2e_tmux send-keys "$@"; }
e2e_screen() { _e2e_tmux capture-pane -p 2>/dev/null; }
e2e_row() { e2e_screen | sed -n "${1}p"; }
e2e_screen_sgr() { _e2e_tmux capture-pane -p -e 2>/dev/null | _e2e_pc_colours; }
_e2e_pc_colours() {
    perl -pe '
        BEGIN {
            @vga = (0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF);
            @ansi = (0, 4, 2, 6, 1, 5, 3, 7);   # PC colour order to the terminal one
            @lv = (0, 95, 135, 175, 215, 255);
            sub near { my ($r, $g, $b) = @_; my ($best, $bd) = (0, 1e9);
                for my $i (0 .. 15) { my $c = $vga[$i];
                    my $d = (($c >> 16) - $r) ** 2 + ((($c >> 8) & 255) - $g) ** 2 + (($c & 255) - $b) ** 2;
                    ($best, $bd) = ($i, $d) if $d < $bd; }
                return $best; }
            sub indexed { my $n = shift;
                return ($ansi[$n & 7] + ($n & 8)) if $n < 16;   # already an ANSI colour
                if ($n >= 232) { my $v = 8 + 10 * ($n - 232); return near($v, $v, $v); }
                $n -= 16; return near($lv[int($n / 36)], $lv[int($n / 6) % 6], $lv[$n % 6]); }
            sub code { my ($pc, $bg) = @_;
                return ($bg ? ($pc & 8 ? 100 : 40) : ($pc & 8 ? 90 : 30)) + $ansi[$pc & 7]; }
            sub conv { my @p = split /;/, shift, -1; my @o;
                while (@p) { my $v = shift @p;
                    if (($v eq "38" || $v eq "48") && @p && $p[0] eq "5") {
                        shift @p; push @o, code(indexed(shift @p), $v eq "48");
                    } elsif (($v eq "38" || $v eq "48") && @p && $p[0] eq "2") {
                        shift @p; push @o, code(near(splice(@p, 0, 3)), $v eq "48");
                    } else { push @o, $v; } }
                return join ";", @o; }
        }
        s/\e\[([0-9;]*)m/"\e[" . conv($1) . "m"/ge'
}
e2e_cursor() { _e2e_tmux display-message -p '#{e|+:#{cursor_y},1} #{e|+:#{cursor_x},1} #{cursor_flag}'; }
e2e_resize() { _e2e_tmux resize-window -x "$1" -y "$2"; }

e2e_pid() {
    # The program is somewhere below the pane's shell: the first descendant that
    # runs the binary (by its command line: the program lets no one read its exe).
    local queue p
    queue=$(_e2e_tmux display-message -p '#{pane_pid}') || return 1
    while [ -n "$queue" ]; do
        set -- $queue
        p=$1; shift; queue="$*"
        if [ "$(tr '\0' '\n' <"/proc/$p/cmdline" 2>/dev/null | head -1)" = "$E2E_BIN" ]; then
            echo "$p"
            return 0
        fi
        queue="$queue $(pgrep -P "$p" | tr '\n' ' ')"
        queue=$(echo $queue)
    done
    return 1
}

_e2e_until() {  # _e2e_until SECONDS COMMAND...: true once COMMAND succeeds
    local limit=$1; shift
    local end=$((SECONDS + limit))
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.05
    done
}

_e2e_has() { e2e_screen | grep -qF -- "$1"; }
_e2e_lacks() { ! _e2e_has "$1"; }

e2e_wait_for() {
    _e2e_until "${2:-10}" _e2e_has "$1" || e2e_fail "'$1' did not appear"
}

e2e_wait_gone() {
    _e2e_until "${2:-10}" _e2e_lacks "$1" || e2e_fail "'$1' did not go away"
}

_e2e_row_has() { e2e_row "$1" | grep -q -- "$2"; }

e2e_wait_row() {
    _e2e_until "${3:-10}" _e2e_row_has "$1" "$2" || e2e_fail "row $1 does not show '$2'"
}

E2E_SHOWN="" E2E_SECOND=""

e2e_time_shown() {
    local try now before after screen
    for try in $(seq 20); do
        now=$EPOCHREALTIME   # no clock program: forks are slow on a busy machine
        sleep "0.$(printf '%06d' $(( (1450000 - 10#${now#*[.,]}) % 1000000 )))"
        before=$EPOCHREALTIME
        screen=$(e2e_screen)
        after=$EPOCHREALTIME
        if [ "${before%[.,]*}" = "${after%[.,]*}" ] && [ "${before#*[.,]}" -ge 400000 ]; then
            printf -v E2E_SECOND '%(%T)T' "${before%[.,]*}"
            E2E_SHOWN=$("$@" <<<"$screen")
            grep -qF -- "$E2E_SECOND" <<<"$E2E_SHOWN"
            return
        fi
    done
    e2e_fail "the machine is too busy to read a clock inside one second"
}

e2e_settled() {
    local _var=$1 _prev _now _end=$((SECONDS + 10)); shift
    _prev=$("$@")
    while :; do
        sleep 0.3
        _now=$("$@")
        [ "$_now" = "$_prev" ] && break
        [ "$SECONDS" -ge "$_end" ] && e2e_fail "the screen kept changing"
        _prev=$_now
    done
    printf -v "$_var" '%s' "$_now"
}

_e2e_prints() { local want=$1; shift; [ "$("$@")" = "$want" ]; }

e2e_expect() {
    local want=$1 message=$2; shift 2
    _e2e_until 10 _e2e_prints "$want" "$@" && return 0
    diff <(printf '%s\n' "$want") <("$@")
    e2e_fail "$message"
}

e2e_gone() {
    _e2e_until "${1:-5}" _e2e_has "E2E_EXIT=" || e2e_fail "the program did not end"
    E2E_STATUS=$(e2e_screen | sed -n 's/.*E2E_EXIT=\([0-9]*\).*/\1/p' | tail -1)
}

e2e_pass() { echo "ok - $*"; }

e2e_fail() {
    echo "FAIL - $*"
    echo "---- screen ----"
    e2e_screen
    echo "----------------"
    E2E_FAILED=1
    exit 1
}

e2e_done() {
    [ "$E2E_FAILED" -eq 0 ] && echo "all passed"
    exit "$E2E_FAILED"
}

# A second program in the same folder, in a private tmux server of its own:
#   e2e_second [args...]  starts the program as e2e_start does, in $E2E_DIR (the
#                         folder of the first); a second start ends the one before.
#   e2e_in_second COMMAND...
#                         runs a helper (e2e_keys, e2e_wait_for, e2e_screen,
#                         e2e_gone, e2e_pid ...) on the second program.
#   e2e_stop_second       ends the second's tmux server (also done on exit).
E2E_SOCK2="$E2E_SOCK-second"

e2e_stop_second() {
    tmux -L "$E2E_SOCK2" kill-server 2>/dev/null || true
    local i
    for i in $(seq 20); do tmux -L "$E2E_SOCK2" has-session 2>/dev/null || break; sleep 0.05; done
}

e2e_second() {
    local line="cd $(printf %q "$E2E_DIR") && { exec $(e2e_command "$@"); }"
    e2e_stop_second
    local tries
    for tries in 1 2 3 4 5; do
        tmux -L "$E2E_SOCK2" -f /dev/null new-session -d -x 80 -y 25 \
            "bash -c $(printf %q "$line"); echo E2E_EXIT=\$?; sleep 600" 2>/dev/null && break
        [ "$tries" = 5 ] && e2e_fail "the second tmux did not start"
        sleep 0.2
    done
    tmux -L "$E2E_SOCK2" set-option -g status off >/dev/null
    tmux -L "$E2E_SOCK2" resize-window -x 80 -y 25 2>/dev/null || true
    trap 'e2e_stop_second; e2e_stop' EXIT
}

e2e_in_second() { local E2E_SOCK=$E2E_SOCK2; "$@"; }

_e2e_text() { printf "\\x$(printf %02x ${#1})\\x00%s" "$1"; }
_e2e_slot() { _e2e_text "$1"; head -c $((126 - ${#1})) /dev/zero; }
_e2e_single() { perl -e 'print pack("f<", $ARGV[0]), "\0" x 124' "$1"; }
e2e_crea_base() {
    e2e_keys c;            e2e_wait_for "INGRESE LA CANTIDAD DE ITEMS"
    e2e_keys 1 Enter;      e2e_wait_for "ITEM 1"
    e2e_keys -l "$1";      e2e_keys Enter
    e2e_wait_for "PEDIDO DE CONFIRMACION"; e2e_keys a
    e2e_wait_for "INGRESE EL NOMBRE DE LA BASE"
    e2e_keys -l "$2";      e2e_keys Enter
}

e2e_definition() {
    local key=$1 fields=$2 count=$3; shift 3
    _e2e_slot "$key"; _e2e_single "$fields"; _e2e_single "$count"; _e2e_slot ""
    while [ $# -gt 1 ]; do _e2e_slot "$1"; shift; done
    _e2e_text "$1"
}
