#!/usr/bin/env bash
# Bytes to the terminal per clock second with the calendar open (F12), against the
# idle main menu, each measured by bench/term_bytes.sh over SECONDS (default 15;
# every second is one round).
# bench/calendar_bytes.sh [SECONDS]   (ZORANTE_BIN as for the others)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
SPAN=${1:-15}
menu=$("$HERE/term_bytes.sh" "" "$SPAN")
cal=$("$HERE/term_bytes.sh" F12 "$SPAN")
echo "$menu"
echo "$cal"
m=$(echo "$menu" | sed 's/.*median \([0-9.]*\),.*/\1/')
c=$(echo "$cal" | sed 's/.*median \([0-9.]*\),.*/\1/')
awk -v c="$c" -v m="$m" 'BEGIN { printf "calendar: median %s bytes a clock second, %.1fx the main menu (%s)  [goal 16 bytes]\n", c, (m > 0 ? c / m : 0), m }'
