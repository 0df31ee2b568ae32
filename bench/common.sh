# Shared by the bench scripts: starts the program in tmux at 80x25 in a fresh
# folder and waits for the main menu. Set ZORANTE_BIN to choose the binary.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BIN=$(readlink -f "${ZORANTE_BIN:-$ROOT/build/zorante}")
[ -x "$BIN" ] || { echo "no binary at $BIN (build it, or set ZORANTE_BIN)" >&2; exit 2; }
SOCK="zorante-bench-$$"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zorante-bench.XXXXXX")
trap 'tmux -L "$SOCK" kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT

bench_start() {
    tmux -L "$SOCK" -f /dev/null new-session -d -x 80 -y 25 \
        "cd $(printf %q "$WORK") && exec env TERM=xterm-256color LANG=C.UTF-8 ZORANTE_DATA=$(printf %q "$ROOT/data") $(printf %q "$BIN")"
    tmux -L "$SOCK" set-option -g status off >/dev/null
    local i
    for i in $(seq 100); do
        tmux -L "$SOCK" capture-pane -p 2>/dev/null | grep -q "MENU PRINCIPAL" && break
        sleep 0.1
    done
    tmux -L "$SOCK" capture-pane -p | grep -q "MENU PRINCIPAL" || { echo "the main menu did not appear" >&2; exit 1; }
    PID=$(tmux -L "$SOCK" display-message -p '#{pane_pid}')
}

bench_keys() { [ -z "$1" ] || tmux -L "$SOCK" send-keys $1; }
