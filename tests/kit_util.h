#pragma once
// Helpers of the toolkit's tests: a patterned screen and whole-screen comparison.
#include <array>
#include <string>

#include "platform/screen.h"

using KitScreen = std::array<Cell, Screen::ROWS * Screen::COLS>;

inline KitScreen kit_snapshot(const Screen& sc) {
    KitScreen out{};
    for (int r = 1; r <= Screen::ROWS; ++r)
        for (int c = 1; c <= Screen::COLS; ++c) out[(r - 1) * Screen::COLS + c - 1] = sc.cell(r, c);
    return out;
}

// Every cell differs from its neighbours in character and attribute.
inline void kit_pattern(Screen& sc) {
    for (int r = 1; r <= Screen::ROWS; ++r)
        for (int c = 1; c <= Screen::COLS; ++c)
            sc.set_cell(r, c, Cell{static_cast<uint8_t>('A' + (r * 7 + c) % 26),
                                   static_cast<uint8_t>((r * 13 + c * 3) % 256)});
}

// "" when equal, else the first differing cell.
inline std::string kit_diff(const KitScreen& a, const KitScreen& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return "row " + std::to_string(i / Screen::COLS + 1) + " col " +
                   std::to_string(i % Screen::COLS + 1);
    return "";
}

// n characters of row r from column c (CP437).
inline std::string kit_cells(const Screen& sc, int r, int c, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>(sc.cell(r, c + i).ch);
    return t;
}
