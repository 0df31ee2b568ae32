# test_xterm_default.sh in an xterm of 80x25 (-geometry): the same checks where the
# whole screen fits, apart from the size of a default xterm.
XT_SIZE=80x25
source "$(dirname "$0")/test_xterm_default.sh"
