#pragma once
// What the terminal's description (terminfo) says the terminal can do.
namespace tface::description {

// TERM names a description that can place the cursor anywhere (not "dumb", not a
// printing terminal). Asked before curses takes the terminal; writes nothing.
bool can_draw_screen();

// The terminal takes xterm's window operations, such as the window-size request:
// its description is an xterm one, or uses xterm's title stack itself (VTE,
// alacritty). Multiplexers (tmux, screen) and consoles do not. Curses must have
// the terminal.
bool takes_window_ops();

}  // namespace tface::description
