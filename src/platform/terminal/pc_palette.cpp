#include "platform/terminal/pc_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/attr.h"

namespace tface::pc_palette {
namespace {

constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// xterm's shipped colours, in PC order. The Linux console ships the VGA's own.
constexpr uint32_t kXterm[16] = {0x000000, 0x0000EE, 0x00CD00, 0x00CDCD, 0xCD0000, 0xCD00CD,
                                 0xCDCD00, 0xE5E5E5, 0x7F7F7F, 0x5C5CFF, 0x00FF00, 0x00FFFF,
                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};

int red(uint32_t c) { return static_cast<int>(c >> 16); }
int green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int blue(uint32_t c) { return static_cast<int>(c & 0xFF); }

int distance(uint32_t a, uint32_t b) {
    const int r = red(a) - red(b), g = green(a) - green(b), bl = blue(a) - blue(b);
    return r * r + g * g + bl * bl;
}

double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t c) {
    return 0.2126 * channel(red(c)) + 0.7152 * channel(green(c)) + 0.0722 * channel(blue(c));
}

int nearest_level(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    return best;
}

// The lowest contrast of the pair in the palettes a terminal may have.
double worst_contrast(int fg, int bg) {
    return std::min(contrast(kXterm[fg], kXterm[bg]), contrast(kVga[fg], kVga[bg]));
}

// How far the pair looks from the PC's in the farther of the two palettes; a
// changed background counts more, as it is the colour of a whole box.
int cost(int fg, int bg, int want_fg, int want_bg) {
    const int f = std::max(distance(kXterm[fg], kVga[want_fg]), distance(kVga[fg], kVga[want_fg]));
    const int b = std::max(distance(kXterm[bg], kVga[want_bg]), distance(kVga[bg], kVga[want_bg]));
    return f + 16 * b;
}

Pair choose(int fg, int bg) {
    if (fg == bg) return {fg, bg};
    // Keeping the PC's contrast: as good as its own, or plainly readable (4.5, the
    // usual rule for text) where the PC's was higher still.
    const double pc = contrast(kVga[fg], kVga[bg]);
    const double need = std::min(0.85 * pc, 4.5);
    if (worst_contrast(fg, bg) >= need) return {fg, bg};
    Pair best{fg, bg};
    int best_cost = -1;
    for (int b = 0; b < 8; ++b) {
        for (int f = 0; f < 16; ++f) {
            if (f == b || worst_contrast(f, b) < need) continue;
            const int c = cost(f, b, fg, bg);
            if (best_cost < 0 || c < best_cost) {
                best = {f, b};
                best_cost = c;
            }
        }
    }
    return best;
}

}  // namespace

uint32_t vga(int pc) { return kVga[pc & 15]; }
uint32_t xterm_rgb(int pc) { return kXterm[pc & 15]; }

double contrast(uint32_t a, uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

uint32_t cube_rgb(int index) {
    if (index >= 232) {
        const uint32_t v = static_cast<uint32_t>(8 + 10 * (index - 232));
        return v << 16 | v << 8 | v;
    }
    const int i = index - 16;
    return static_cast<uint32_t>(kLevels[i / 36]) << 16 | static_cast<uint32_t>(kLevels[i / 6 % 6]) << 8 |
           static_cast<uint32_t>(kLevels[i % 6]);
}

int cube_index(int pc) {
    // Worked out once: every drawn cell asks.
    static const std::array<int, 16> table = [] {
        std::array<int, 16> t{};
        for (int c = 0; c < 16; ++c) {
            const uint32_t want = kVga[c];
            int best = 16 + 36 * nearest_level(red(want)) + 6 * nearest_level(green(want)) + nearest_level(blue(want));
            for (int g = 232; g < 256; ++g)
                if (distance(cube_rgb(g), want) < distance(cube_rgb(best), want)) best = g;
            t[static_cast<size_t>(c)] = best;
        }
        return t;
    }();
    return table[static_cast<size_t>(pc & 15)];
}

Pair fair(int fg, int bg) {
    static const std::array<Pair, 128> table = [] {
        std::array<Pair, 128> t{};
        for (int b = 0; b < 8; ++b)
            for (int f = 0; f < 16; ++f) t[Attr::of(f, b).byte] = choose(f, b);
        return t;
    }();
    return table[Attr::colour(fg & 15, bg).byte];
}

}  // namespace tface::pc_palette
