#pragma once
// After curses has given the terminal back: the rows the program leaves for the
// shell, written as ordinary text with their colours, the colours reset after
// each row so the prompt below starts plain.
#include "platform/screen.h"
#include "platform/terminal/look.h"

namespace tface {

void write_rows(const Screen& s, int rows, Palette p);

}  // namespace tface
