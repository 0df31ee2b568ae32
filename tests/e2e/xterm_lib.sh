# Helpers for tests that run the real zorante binary in a real xterm, under a private
# Xvfb, with xterm's shipped resources (no -xrm, no colour options: what a user gets),
# and read what it shows from screenshots. It sources lib.sh (for the tmux reference:
# the same keys typed in tmux give each cell's PC colours).
#
# A test script is run as:  bash test_x.sh ZORANTE_BINARY DATA_FOLDER
# and starts with:          source "$(dirname "$0")/xterm_lib.sh"
#
#   xt_start [args...]    starts a private Xvfb (its own display, -displayfd) and an
#                         xterm in it running the program (with the given arguments)
#                         in a fresh temporary folder $XT_DIR, with TERM=$XT_TERM
#                         (default xterm, what xterm itself sets), LANG=C.UTF-8,
#                         ZORANTE_DATA=<data folder> and, set before the call,
#                         XT_ENV=(NAME=value ...); the xterm is $XT_SIZE (COLSxROWS
#                         for -geometry; default empty: xterm's own default size).
#                         Before the program the shell prints every glyph of code page
#                         437, plain and bold, which are learned from a screenshot
#                         (so the screen can be read back as text), and the screen's
#                         colours then are xterm's defaults ($XT_DEFAULT_BG, _FG).
#                         After the program ends, the shell prints "E2E_EXIT=<status>".
#                         The window is $XT_GEOMETRY (WIDTHxHEIGHT pixels, xwininfo),
#                         its tty $XT_COLS x $XT_ROWS cells (stty size in it).
#   xt_launch LINE        like xt_start, but runs the shell command LINE (in $XT_DIR).
#   xt_command [args...]  the shell command that starts the program as xt_start does.
#   xt_keys KEY...        types keys with xdotool (into the focused xterm): xdotool
#                         key names (Return Escape F11 alt+1 u ...).
#   xt_type TEXT          types TEXT.
#   xt_shot FILE          a screenshot of the xterm's window as a PPM.
#   xt_dump               a screenshot read as cells: $XT_ROWS lines of text, then
#                         $XT_ROWS lines of $XT_COLS cells BACKGROUND/INK (hex; INK '-'
#                         in a cell of one colour). See xterm_cells.py.
#   xt_screen             the screen as text ($XT_ROWS lines); xt_row N its row N.
#   xt_wait_for TEXT [SECONDS]
#                         waits until TEXT is on the screen (default 15 s); false on
#                         timeout (the caller fails or misses).
#   xt_wait_gone TEXT [SECONDS]  waits until TEXT has left the screen; false on timeout.
#   xt_settled VAR        waits until a dump (taken 0.3 s after the one before) is one
#                         of the three before it, and stores it in VAR.
#   xt_gone [SECONDS]     waits for "E2E_EXIT=" on the screen; the status is then in
#                         $XT_STATUS.
#   xt_reference FILE     the tmux screen of lib.sh (e2e_start ...), once settled, as
#                         text and PC colours (xterm_cells.py ref) in FILE.
#   xt_contrast REF ROW_OFFSET DUMP [DUMP...]
#                         the contrast report of xterm_cells.py: status 1 when a cell
#                         has less than 0.85x its VGA contrast or less than 1.8 (a
#                         blinking cell counts in the dump where it is lit).
#   xt_miss MESSAGE       reports a failed check with the xterm's screen, and goes on
#                         (the test fails at e2e_done); returns 1.
#   xt_fail MESSAGE       reports a failure with the xterm's screen and ends the test.
#   xt_stop               ends the xterm and the Xvfb and removes the folders (also
#                         run on exit).
# A screenshot of a failure is kept as PNG in $XT_SHOTS when that folder is set.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

XT_PY="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/xterm_cells.py"
XT_TERM=${XT_TERM:-xterm}
XT_SIZE=${XT_SIZE:-}
XT_ENV=()
XT_CTL="" XT_DIR="" XT_XVFB="" XT_XTERM="" XT_WIN="" XT_STATUS=""
XT_COLS=0 XT_ROWS=0 XT_DEFAULT_BG="" XT_DEFAULT_FG=""
XT_SHOTS=${XT_SHOTS:-}

xt_stop() {
    local p
    for p in $XT_XTERM $XT_XVFB; do
        kill "$p" 2>/dev/null || true
    done
    for p in $XT_XTERM $XT_XVFB; do
        _e2e_until 5 eval "! kill -0 $p 2>/dev/null" || kill -9 "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    XT_XTERM="" XT_XVFB="" XT_WIN=""
    [ -n "$XT_CTL" ] && [ -d "$XT_CTL" ] && rm -rf "$XT_CTL"
    [ -n "$XT_DIR" ] && [ -d "$XT_DIR" ] && rm -rf "$XT_DIR"
    XT_CTL="" XT_DIR=""
}
trap 'xt_stop; e2e_stop' EXIT

xt_command() {
    local cmd q
    # Nothing of the caller's terminal: xterm sets no COLORTERM, a user's xterm no
    # NO_COLOR or palette of the program's.
    cmd="env -u COLORTERM -u NO_COLOR -u ZORANTE_PALETTE -u ZORANTE_MOUSE"
    cmd+=" TERM=$(printf %q "$XT_TERM") LANG=C.UTF-8 ZORANTE_DATA=$(printf %q "$E2E_DATA")"
    for q in "${XT_ENV[@]}"; do cmd+=" $(printf %q "$q")"; done
    cmd+=" $(printf %q "$E2E_BIN")"
    for q in "$@"; do cmd+=" $(printf %q "$q")"; done
    printf '%s\n' "$cmd"
}

xt_shot() { import -display "$DISPLAY" -window "$XT_WIN" -depth 8 "ppm:$1" 2>/dev/null; }

xt_dump() {
    local f="$XT_CTL/shot.ppm"
    xt_shot "$f" || return 1
    python3 "$XT_PY" read "$f" "$XT_COLS" "$XT_ROWS" "$XT_CTL/glyphs"
}
xt_screen() { xt_dump | head -n "$XT_ROWS"; }
xt_row() { xt_screen | sed -n "${1}p"; }

_xt_file() { [ -s "$1" ]; }
_xt_exists() { [ -e "$1" ]; }

xt_launch() {
    xt_stop
    XT_CTL=$(mktemp -d "${TMPDIR:-/tmp}/zorante-xterm.XXXXXX")
    XT_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zorante-e2e.XXXXXX")
    XT_STATUS=""
    # The display: the lowest free one, as Xvfb finds it.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$XT_CTL/display" 2>"$XT_CTL/xvfb.log" &
    XT_XVFB=$!
    _e2e_until 20 _xt_file "$XT_CTL/display" || { cat "$XT_CTL/xvfb.log"; e2e_fail "Xvfb did not start"; }
    export DISPLAY=":$(head -1 "$XT_CTL/display")"
    local q=$(printf %q "$XT_CTL") py=$(printf %q "$XT_PY")
    cat >"$XT_CTL/run.sh" <<EOF
stty size >$q/size
export HOME=$(printf %q "$HOME")
python3 $py calib
: >$q/calibrated
until [ -e $q/go ]; do sleep 0.05; done
clear
cd $(printf %q "$XT_DIR") && { $1; }
s=\$?
printf 'E2E_EXIT=%s\\n' "\$s"
echo "\$s" >$q/status
exec sleep 600
EOF
    # xterm as shipped: no resources of the caller's (its home is an empty folder).
    (cd "$XT_CTL" && exec env -u XENVIRONMENT -u XAPPLRESDIR -u XUSERFILESEARCHPATH \
        -u XFILESEARCHPATH HOME="$XT_CTL" xterm ${XT_SIZE:+-geometry "$XT_SIZE"} \
        -e bash "$XT_CTL/run.sh" >"$XT_CTL/xterm.log" 2>&1) &
    XT_XTERM=$!
    _e2e_until 20 _xt_exists "$XT_CTL/calibrated" || { cat "$XT_CTL/xterm.log" "$XT_CTL/run.sh"; ls -la "$XT_CTL"; e2e_fail "xterm did not start"; }
    XT_WIN=$(xdotool search --pid "$XT_XTERM" 2>/dev/null | head -1)
    [ -n "$XT_WIN" ] || e2e_fail "no xterm window"
    read -r XT_ROWS XT_COLS <"$XT_CTL/size"
    # The cell grid: the window's size less xterm's internal border, in cells of the
    # size the tty was given (xterm_cells.py checks that the border is the same all round).
    local geo
    geo=$(xwininfo -id "$XT_WIN" | sed -n 's/^ *\(Width\|Height\): *//p' | tr '\n' x)
    XT_GEOMETRY="${geo%x}"
    # Typed keys go to the focused window: xterm takes no synthetic events (its
    # allowSendEvents is off), so xdotool types through XTEST into the focus.
    timeout 10 xdotool windowfocus --sync "$XT_WIN" 2>/dev/null || xdotool windowfocus "$XT_WIN"
    # The glyphs of the calibration, once its last line (bold) has been drawn.
    local tries ok=""
    for tries in $(seq 40); do
        if xt_shot "$XT_CTL/calib.ppm" && python3 "$XT_PY" learn "$XT_CTL/calib.ppm" \
            "$XT_COLS" "$XT_ROWS" "$XT_CTL/glyphs" 2>"$XT_CTL/learn.log"; then
            ok=1; break
        fi
        sleep 0.25
    done
    [ -n "$ok" ] || { cat "$XT_CTL/learn.log"; e2e_fail "the glyphs were not learned"; }
    read -r XT_DEFAULT_BG XT_DEFAULT_FG < <(python3 "$XT_PY" read "$XT_CTL/calib.ppm" \
        "$XT_COLS" "$XT_ROWS" "$XT_CTL/glyphs" | sed -n "$((XT_ROWS + 1))p" | cut -d' ' -f1 | tr / ' ')
    : >"$XT_CTL/go"
}

xt_start() { xt_launch "exec $(xt_command "$@")"; }

xt_keys() { xdotool key --delay 40 "$@"; }
xt_type() { xdotool type --delay 40 "$1"; }

_xt_has() { xt_screen | grep -qF -- "$1"; }

xt_wait_for() { _e2e_until "${2:-15}" _xt_has "$1"; }
_xt_lacks() { ! _xt_has "$1"; }
xt_wait_gone() { _e2e_until "${2:-15}" _xt_lacks "$1"; }

xt_settled() {
    # Settled: a dump the same as one of the three before it (blinking text, which
    # xterm lights 600 ms and darkens 300 ms, comes back to a picture it had).
    local _var=$1 _now _p1="" _p2="" _p3="" _end=$((SECONDS + 15))
    _p1=$(xt_dump)
    while :; do
        sleep 0.3
        _now=$(xt_dump)
        if [ -n "$_now" ] && { [ "$_now" = "$_p1" ] || [ "$_now" = "$_p2" ] || [ "$_now" = "$_p3" ]; }; then
            break
        fi
        [ "$SECONDS" -ge "$_end" ] && xt_fail "the xterm's screen kept changing"
        _p3=$_p2 _p2=$_p1 _p1=$_now
    done
    printf -v "$_var" '%s' "$_now"
}

xt_gone() {
    _e2e_until "${1:-10}" _xt_has "E2E_EXIT=" || return 1
    _e2e_until 5 _xt_file "$XT_CTL/status"
    XT_STATUS=$(cat "$XT_CTL/status" 2>/dev/null)
}

xt_reference() {
    local _sgr
    e2e_settled _sgr e2e_screen_sgr
    printf '%s\n' "$_sgr" | python3 "$XT_PY" ref >"$1"
}

xt_contrast() { python3 "$XT_PY" contrast "$@"; }

_xt_show() {
    echo "---- xterm $XT_GEOMETRY ($XT_COLS x $XT_ROWS cells), TERM=$XT_TERM ----"
    [ -n "$XT_WIN" ] && xt_screen
    echo "----------------"
    if [ -n "$XT_SHOTS" ] && [ -n "$XT_WIN" ]; then
        mkdir -p "$XT_SHOTS"
        local f="$XT_SHOTS/$(basename "$0" .sh)-$$-$RANDOM.png"
        import -display "$DISPLAY" -window "$XT_WIN" "$f" 2>/dev/null && echo "screenshot: $f"
    fi
}

xt_miss() {
    echo "FAIL - $*"
    _xt_show
    E2E_FAILED=1
    return 1
}

xt_fail() {
    echo "FAIL - $*"
    _xt_show
    E2E_FAILED=1
    exit 1
}
