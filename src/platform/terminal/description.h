#pragma once
// What the terminal's description (terminfo) says the terminal can do.
#include <string>

namespace tface::description {

// TERM names a description that can place the cursor anywhere (not "dumb", not a
// printing terminal). Asked before curses takes the terminal; writes nothing.
bool can_draw_screen();

// A string capability of the description curses has, nullptr where it has none.
const char* string_cap(const char* name);

// The description to draw with: TERM's own (empty), or, where that holds fewer
// than want colours, a sibling with more that is installed: the terminals of
// the short list below take the bright colours (SGR 90-97) and 256 though their
// description says 8, as every xterm-compatible terminal does; NAME-16color and
// NAME-color have NAME-256color; and COLORTERM=truecolor (or 24bit) says the
// terminal takes 256 too. Asked before curses takes the terminal; writes nothing.
//   xterm, xterm-color -> xterm-256color    screen, screen-bce -> screen-256color
//   tmux -> tmux-256color                   vte -> vte-256color
//   gnome -> gnome-256color                 konsole -> konsole-256color
//   putty -> putty-256color                 rxvt, rxvt-unicode -> rxvt-unicode-256color
std::string bright_description(int want);

// The description is the Linux console's (linux, linux-16color, ...), whose
// palette is the VGA's. Curses must have the terminal.
bool is_linux_console();

// The terminal takes xterm's window operations, such as the window-size request:
// its description is an xterm one, or uses xterm's title stack itself (VTE,
// alacritty). Multiplexers (tmux, screen) and consoles do not. Curses must have
// the terminal.
bool takes_window_ops();

}  // namespace tface::description
