#!/usr/bin/env bash
# CPU time of the idle program over a span: bench/idle_cpu.sh [KEYS [SECONDS]]
# KEYS are tmux key names sent once the main menu is up (e.g. F12 for the diary);
# SECONDS defaults to 60. Prints the share of one core.
set -eu
source "$(dirname "$0")/common.sh"
KEYS=${1:-}
SPAN=${2:-60}

bench_start
bench_keys "$KEYS"
sleep 2   # let what the keys opened settle

cpu_ns() {  # time on the CPU so far, nanoseconds (schedstat, else stat ticks)
    if [ -r "/proc/$PID/schedstat" ]; then
        cut -d' ' -f1 "/proc/$PID/schedstat"
    else
        local f
        f=$(sed 's/.*) //' "/proc/$PID/stat")
        echo $(( ($(echo "$f" | cut -d' ' -f12) + $(echo "$f" | cut -d' ' -f13)) * 1000000000 / $(getconf CLK_TCK) ))
    fi
}

start=$(cpu_ns)
sleep "$SPAN"
end=$(cpu_ns)
awk -v d=$((end - start)) -v s="$SPAN" -v k="${KEYS:-none}" \
    'BEGIN { printf "idle CPU (keys: %s): %.4f%% of one core over %d s (%.1f ms)\n", k, d / (s * 1e7), s, d / 1e6 }'
