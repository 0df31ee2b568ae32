#pragma once
// The lines with which a search lists one match, as plain scrolling text: the
// record's number, then a line for each field with its value and the rule in
// column 50.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

class MatchLines {
public:
    // Field k's name is names[k - 1]; the lines are printed in the screen's colour
    // of now.
    MatchLines(Screen& scr, std::vector<std::string> names);
    // The lines of record r (560 bytes).
    void show(long r, std::string_view rec);

private:
    static constexpr size_t RULE_AT = 49;   // column 50
    using Line = std::array<Cell, RULE_AT + 1>;
    // A field whose name leaves room before the rule, kept as cells: its name and
    // " : ", the room for the value, blanks, the rule. A value whose bytes past
    // the room are all blanks fits, and the room takes its first bytes as they
    // are: the blanks among them are the line's filling.
    struct Short {
        Line cells;
        size_t room = 0;                  // 0: the name alone reaches the rule
        std::array<uint64_t, 5> past{};   // the bytes of a value past the room
    };
    bool fits(const Short& line, const char* value) const;
    void long_line(const std::string& name, std::string_view value);
    Screen& scr_;
    uint8_t attr_;
    std::vector<std::string> names_;
    std::vector<Short> short_;   // by field
    std::string rule_, tail_, text_;
};
