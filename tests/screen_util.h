#pragma once
// Helpers of the tests that look at the whole screen: snapshots, a patterned
// screen, the differences between two snapshots, and a fake face that counts how
// often the program showed its screen.
#include <array>
#include <string>
#include <vector>

#include "platform/fake/fake_face.h"
#include "platform/machine.h"
#include "platform/screen.h"

using Snapshot = std::array<Cell, Screen::ROWS * Screen::COLS>;

inline Snapshot snapshot(const Screen& sc) {
    Snapshot out{};
    for (int r = 1; r <= Screen::ROWS; ++r)
        for (int c = 1; c <= Screen::COLS; ++c) out[(r - 1) * Screen::COLS + c - 1] = sc.cell(r, c);
    return out;
}

// Every cell differs from its neighbours in character and attribute.
inline void pattern(Screen& sc) {
    for (int r = 1; r <= Screen::ROWS; ++r)
        for (int c = 1; c <= Screen::COLS; ++c)
            sc.set_cell(r, c, Cell{static_cast<uint8_t>('A' + (r * 7 + c) % 26),
                                   static_cast<uint8_t>((r * 13 + c * 3) % 256)});
}

// Rows of differences between two snapshots (empty when equal).
inline std::vector<int> changed_rows(const Snapshot& a, const Snapshot& b) {
    std::vector<int> rows;
    for (int r = 0; r < Screen::ROWS; ++r)
        for (int c = 0; c < Screen::COLS; ++c)
            if (!(a[r * Screen::COLS + c] == b[r * Screen::COLS + c])) {
                rows.push_back(r + 1);
                break;
            }
    return rows;
}

// "" when equal, else the first differing cell.
inline std::string first_difference(const Snapshot& a, const Snapshot& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return "row " + std::to_string(i / Screen::COLS + 1) + " col " +
                   std::to_string(i % Screen::COLS + 1);
    return "";
}

// n characters of row r from column c (CP437), of the screen or of a snapshot.
inline std::string screen_cells(const Screen& sc, int r, int c, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>(sc.cell(r, c + i).ch);
    return t;
}
inline std::string screen_cells(const Snapshot& sn, int r, int c, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>(sn[(r - 1) * Screen::COLS + c - 1 + i].ch);
    return t;
}

struct CountingFace : FakeFace {
    int shows = 0;
    bool record = false;
    std::vector<std::string> screens;  // the characters of every showing, when recording
    void screen_changed(Machine& pc) override {
        ++shows;
        if (!record) return;
        std::string text;
        for (int off = 0; off < Screen::ROWS * Screen::COLS; ++off)
            text += static_cast<char>(pc.screen.at(off).ch);
        screens.push_back(text);
    }
};
