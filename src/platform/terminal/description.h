#pragma once
// What the terminal's description (terminfo) says the terminal can do.
namespace tface::description {

// TERM names a description that can place the cursor anywhere (not "dumb", not a
// printing terminal). Asked before curses takes the terminal; writes nothing.
bool can_draw_screen();

// A string capability of the description curses has, nullptr where it has none.
const char* string_cap(const char* name);

// The description to draw with: TERM's own, or, for a terminal of the short list
// below whose description says 8 colours although the terminal takes the bright
// ones (SGR 90-97, as every xterm-compatible terminal does), its 256-colour sibling
// where that is installed. nullptr means TERM's own. Asked before curses takes
// the terminal; writes nothing.
//   xterm, xterm-color -> xterm-256color    screen, screen-bce -> screen-256color
//   tmux -> tmux-256color                   vte -> vte-256color
//   gnome -> gnome-256color                 konsole -> konsole-256color
//   putty -> putty-256color                 rxvt, rxvt-unicode -> rxvt-unicode-256color
const char* bright_description();

// The terminal takes xterm's window operations, such as the window-size request:
// its description is an xterm one, or uses xterm's title stack itself (VTE,
// alacritty). Multiplexers (tmux, screen) and consoles do not. Curses must have
// the terminal.
bool takes_window_ops();

}  // namespace tface::description
