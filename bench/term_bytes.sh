#!/usr/bin/env bash
# Bytes the idle program sends to the terminal per clock second:
# bench/term_bytes.sh [KEYS [SECONDS]] (default 30 s). Prints the median and the
# largest second.
set -eu
source "$(dirname "$0")/common.sh"
KEYS=${1:-}
SPAN=${2:-30}

bench_start
bench_keys "$KEYS"
sleep 2
OUT="$WORK/pane.bytes"
: >"$OUT"
tmux -L "$SOCK" pipe-pane -o "cat >>$(printf %q "$OUT")"

# Sample half-way through each clock second, so a second's update falls wholly
# into one interval.
sizes=()
for i in $(seq 0 "$SPAN"); do
    now=$(date +%s.%N)
    sleep "$(awk -v n="$now" 'BEGIN { f = n - int(n); w = 1.5 - f; if (w > 1) w -= 1; printf "%.3f", w }')"
    sizes+=("$(stat -c %s "$OUT")")
done
tmux -L "$SOCK" pipe-pane

deltas=()
for ((i = 1; i < ${#sizes[@]}; i++)); do deltas+=($((sizes[i] - sizes[i - 1]))); done
printf '%s\n' "${deltas[@]}" | sort -n | awk -v k="${KEYS:-none}" '
    { v[NR] = $1; t += $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "bytes per clock second (keys: %s): median %s, max %s, mean %.1f over %d s\n", k, m, v[NR], t / NR, NR }'
