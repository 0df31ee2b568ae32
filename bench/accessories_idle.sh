#!/usr/bin/env bash
# Idle CPU of the accessories: bench/accessories_idle.sh [SECONDS]
# The calendar open (F12 from the main menu) and the screen saver running (after
# the menu's idle minute), each measured over SECONDS (default 60).
# Set ZORANTE_BIN to choose the binary.
set -eu
SPAN=${1:-60}
HERE=$(cd "$(dirname "$0")" && pwd)

"$HERE/idle_cpu.sh" F12 "$SPAN"

source "$HERE/common.sh"
bench_start
for i in $(seq 80); do   # the saver starts about a minute after the menu
    tmux -L "$SOCK" capture-pane -p | grep -q "SISTEMA DE PROTECCION" && break
    sleep 1
done
tmux -L "$SOCK" capture-pane -p | grep -q "SISTEMA DE PROTECCION" || { echo "the saver did not start" >&2; exit 1; }
sleep 2

cpu_ns() { cut -d' ' -f1 "/proc/$PID/schedstat"; }   # ns on the CPU so far
start=$(cpu_ns)
sleep "$SPAN"
end=$(cpu_ns)
awk -v d=$((end - start)) -v s="$SPAN" \
    'BEGIN { printf "idle CPU (screen saver): %.4f%% of one core over %d s (%.1f ms)\n", d / (s * 1e7), s, d / 1e6 }'
