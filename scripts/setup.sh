#!/usr/bin/env bash
# Makes sure this machine has what the build needs: `setup.sh run` for the program alone,
# `setup.sh test` for the program and every test. What is missing is installed with apt-get
# when we are root; otherwise the one line that installs it is printed and we stop with 1.
set -euo pipefail

mode=${1:-test}
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

have() { command -v "$1" >/dev/null 2>&1; }
header() { [ -e "/usr/include/$1" ]; }

# Whether clang++ links a fuzz target: libFuzzer and its sanitizer runtimes.
fuzzer_links() {
    local d r
    have clang++ || return 1
    d=$(mktemp -d) || return 1
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$d/p.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$d/p.cpp" -o "$d/p" >/dev/null 2>&1 && r=0 || r=1
    rm -rf "$d"
    return $r
}

# The Debian packages of what this machine lacks, one a line.
missing() {
    # The program: the compilers, the build, the terminal, and the command line's
    # options, CSV and JSON.
    have make || echo make
    have cmake || echo cmake
    have ninja || echo ninja-build
    have g++ || echo g++
    header ncursesw/curses.h || header curses.h || echo libncurses-dev
    header CLI/CLI.hpp || echo libcli11-dev
    header csv.h || echo libcsv-dev
    header nlohmann/json.hpp || echo nlohmann-json3-dev
    [ "$mode" = test ] || return 0
    header gtest/gtest.h || echo libgtest-dev
    have tmux || echo tmux
    have pgrep || echo procps     # the terminal tests find the program's pid
    have strace || echo strace    # ... kill it at chosen system calls
    have perl || echo perl-base   # ... and stop a terminal's output
    have mandoc || echo mandoc    # the manual page is linted
    have python3 || echo python3  # an export is read back by Python's csv module
    # The fuzz targets are built with clang (the sanitizers of g++ come with it).
    have clang++ || echo clang
    fuzzer_links || echo libclang-rt-dev
    # The tests in a real xterm: a display, the terminal, keys typed into it, its window
    # read back and its screenshots measured; the terminal descriptions of its siblings.
    have Xvfb || echo xvfb
    have xterm || echo xterm
    have xdotool || echo xdotool
    have xwininfo || echo x11-utils
    [ -x /usr/bin/convert ] || echo imagemagick   # not a stand-in elsewhere on the PATH
    [ -e /usr/share/fonts/X11/misc/fonts.dir ] || echo xfonts-base
    [ -e /usr/share/terminfo/x/xterm-16color ] || [ -e /lib/terminfo/x/xterm-16color ] || echo ncurses-term
    # The terminal tests run the program and tmux in C.UTF-8.
    [ "$(LC_ALL=C.UTF-8 locale charmap 2>/dev/null)" = UTF-8 ] || echo locales
}

mapfile -t need < <(missing | sort -u)
[ ${#need[@]} -eq 0 ] && exit 0
if [ "$(id -u)" != 0 ]; then
    echo "setup: this machine lacks what the build needs; install it with:" >&2
    echo "    sudo apt-get install ${need[*]}" >&2
    exit 1
fi
echo "setup: installing ${need[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
# Some images have the locale package but not this locale built.
if [ "$(LC_ALL=C.UTF-8 locale charmap 2>/dev/null)" != UTF-8 ] && have localedef; then
    localedef -i C -c -f UTF-8 C.UTF-8 || true
fi
mapfile -t need < <(missing | sort -u)
if [ ${#need[@]} -gt 0 ]; then
    echo "setup: still missing after the installation: ${need[*]}" >&2
    exit 1
fi
