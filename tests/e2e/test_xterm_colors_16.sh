# The PC's contrast in a real xterm with TERM=xterm-16color (see test_xterm_colors.sh).
XT_TERM=xterm-16color
source "$(dirname "$0")/test_xterm_colors.sh"
