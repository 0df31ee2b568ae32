# Nothing of a file or an argument reaches the terminal as a control code: a CSV
# header that would retitle and clear the terminal, a file name and an option that
# hold escape sequences are shown in the messages on standard error as U+001B and
# the like; no byte below 0x20 but the line ends.
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zorante-e2e-plain.XXXXXX")
trap 'rm -rf "$work"' EXIT
zor() { (cd "$work" && exec env LANG=C.UTF-8 "$E2E_BIN" "$@" </dev/null >/dev/null 2>"$work/err"); }
plain() {  # plain WHAT: the message holds no control byte but its line ends
    [ -s "$work/err" ] || e2e_fail "$1: no message"
    if tr -d '\n' <"$work/err" | LC_ALL=C grep -q '[[:cntrl:]]'; then
        od -c "$work/err" | head; e2e_fail "$1: a control byte in the message"
    fi
}
# (A comma as well, so the header's one semicolon does not make it the separator.)
printf 'NOMBRE\033]0;PWNED\007\033[2J,CIUDAD\nuno,dos\n' >"$work/a.csv"
zor --import NUEVA a.csv --create; [ $? = 2 ] || e2e_fail "the header was taken"
plain "a header with ESC and BEL"
grep -qF 'NOMBREU+001B]0;PWNEDU+0007U+001B[2J' "$work/err" || e2e_fail "the header is not shown: $(cat "$work/err")"
zor --import NUEVA "$(printf 'no\033[2J.csv')" --create; [ $? = 2 ] || e2e_fail "a missing file was taken"
plain "a file name with ESC"
zor --export "$(printf 'X\033[2J')"; [ $? = 2 ] || e2e_fail "a bad name was taken"
plain "a database name with ESC"
zor "$(printf -- '--\033[2J')"; [ $? = 2 ] || e2e_fail "an unknown option was taken"
plain "an option with ESC"
e2e_pass "no control code of a file or an argument in a message"
e2e_done
