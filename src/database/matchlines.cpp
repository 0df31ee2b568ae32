#include "database/matchlines.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "database/listtext.h"
#include "dbfile/dbfiles.h"
#include "platform/cp437.h"
#include "screen/basic.h"

namespace {
constexpr std::string_view BLANKS = "                                                 ";   // 49
static_assert(BLANKS.size() == 49);
constexpr std::string_view RECORD = "---- REGISTRO : ";
}  // namespace

// A match lists a line a field: each short one is a row of cells kept from the
// last match, of which only the value changes, and goes on in one copy.
MatchLines::MatchLines(Screen& scr, std::vector<std::string> names)
    : scr_(scr), attr_(scr.color_attr()), names_(std::move(names)), rule_(T("║")),
      tail_(STRING(30, '-') + T("█")) {
    static_assert(BLANKS.size() == RULE_AT);
    static_assert(dbfile::FIELDLEN == 40, "a value is five words");
    for (const std::string& name : names_) {
        Short line;
        const size_t prefix = name.size() + 3;
        if (rule_.size() == 1 && prefix < RULE_AT) {
            line.cells.fill(Cell{' ', attr_});
            to_cells(line.cells.data(), name + " : ", attr_);
            to_cells(&line.cells[RULE_AT], rule_, attr_);
            line.room = std::min<size_t>(RULE_AT - prefix, dbfile::FIELDLEN);
            char past[dbfile::FIELDLEN] = {};
            std::fill(past + line.room, past + dbfile::FIELDLEN, '\xff');
            std::memcpy(line.past.data(), past, sizeof past);
        }
        short_.push_back(line);
    }
}

// Name, " : " and the value run past column 49: the rule goes on the next line.
void MatchLines::long_line(const std::string& name, std::string_view value) {
    text_.assign(name);
    text_ += " : ";
    text_ += value;
    if (text_.size() < RULE_AT + 1) {
        text_ += BLANKS.substr(0, RULE_AT - text_.size());
        text_ += rule_;
        scr_.print(text_, true);
        return;
    }
    scr_.print(text_, false);
    scr_.print("", true);
    scr_.print(BLANKS, false);
    scr_.print(rule_, true);
}

void MatchLines::show(long r, std::string_view rec) {
    text_.clear();
    dbfile::append_num(text_, r);
    scr_.print(RECORD, false);
    scr_.print(text_, false);
    scr_.print(tail_, true);
    for (size_t k = 0; k < names_.size(); ++k) {
        const char* value = rec.data() + k * dbfile::FIELDLEN;
        Short& line = short_[k];
        if (!fits(line, value)) {
            long_line(names_[k], dbfile::rtrim_view(std::string_view(value, dbfile::FIELDLEN)));
            continue;
        }
        const size_t prefix = names_[k].size() + 3;
        to_cells(&line.cells[prefix], std::string_view(value, line.room), attr_);
        scr_.print(line.cells, true);
    }
}

// The same length for every value of a field, so nothing here depends on how
// long a value is: trimmed and padded value by value, the lines cost the processor
// a wrong guess or two each.
bool MatchLines::fits(const Short& line, const char* value) const {
    if (line.room == 0) return false;
    constexpr uint64_t BLANKS8 = 0x2020202020202020ull;
    uint64_t other = 0;
    for (size_t w = 0; w < line.past.size(); ++w) {
        uint64_t word;
        std::memcpy(&word, value + 8 * w, sizeof word);
        other |= (word ^ BLANKS8) & line.past[w];
    }
    return other == 0;
}
