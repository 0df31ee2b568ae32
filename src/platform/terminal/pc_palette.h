#pragma once
// The PC's 16 colours as the VGA showed them, and how to keep them on terminals
// whose own palette differs: the nearest entries of the 256-colour cube and grey
// ramp, or, where only the 16 ANSI colours exist, the nearest pair of them that
// keeps the PC's contrast in the palettes terminals ship with (xterm's, the Linux
// console's). Colours are numbered as on the PC: 1 blue, 4 red, 8-15 bright.
#include <cstdint>

namespace tface::pc_palette {

// 0xRRGGBB of PC colour 0..15.
uint32_t vga(int pc);

// The WCAG contrast ratio of two colours (1 to 21).
double contrast(uint32_t a, uint32_t b);

// The 256-colour entry (16..255: never one of the 16 a theme owns) nearest to PC
// colour pc, and its 0xRRGGBB.
int cube_index(int pc);
uint32_t cube_rgb(int index);

// The PC pair (fg 0..15 on bg 0..7) to draw instead of fg on bg with the 16 ANSI
// colours, so that the text keeps the PC's contrast in xterm's and the Linux
// console's palettes; fg on bg itself where it does already. A cell in its own
// background colour stays so (hidden text stays hidden).
struct Pair {
    int fg = 7, bg = 0;
    bool operator==(const Pair&) const = default;
};
Pair fair(int fg, int bg);

// PC colour pc in xterm's shipped palette, for measuring.
uint32_t xterm_rgb(int pc);

}  // namespace tface::pc_palette
