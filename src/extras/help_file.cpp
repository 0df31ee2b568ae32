/*
 * Turns the help text into a flat list of items and picks one topic out of it. help_items cuts the
 * text into lines and split cuts each line into items; help_lines then looks for the opening item
 * and collects up to the closing "~~". Line ends are lost on the way, so a section is a run of
 * items, however they were spread over lines.
 */
#include "extras/help_file.h"

#include "platform/basic_error.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// One line's items.
void split(std::string_view line, std::vector<std::string>& out) {
    size_t i = 0;
    for (;;) {
        while (i < line.size() && blank(line[i])) ++i;
        std::string item;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            // A quote left open takes the rest of the line, commas included.
            const size_t end = close == std::string_view::npos ? line.size() : close;
            item = std::string(line.substr(i + 1, end - i - 1));
            // Anything between the closing quote and the next comma is dropped.
            i = line.find(',', end);
        } else {
            const size_t comma = line.find(',', i);
            std::string_view raw = line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
            while (!raw.empty() && blank(raw.back())) raw.remove_suffix(1);
            item = std::string(raw);
            i = comma;
        }
        out.push_back(std::move(item));
        // A comma at the very end still opens one more item: "a," gives "a" and an empty one.
        if (i == std::string_view::npos || i >= line.size()) return;
        ++i;  // past the comma
    }
}

}  // namespace

std::vector<std::string> help_items(std::string_view text) {
    // A DOS text file may end at a Ctrl+Z.
    if (size_t z = text.find('\x1a'); z != std::string_view::npos) text = text.substr(0, z);
    std::vector<std::string> items;
    size_t start = 0;
    // A newline at the end of the text adds no item: "a\n" gives just "a", "a\n\n" gives "a" and
    // an empty one.
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        split(line, items);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return items;
}

std::optional<std::vector<std::string>> help_lines(std::string_view text, const std::string& key) {
    const std::vector<std::string> items = help_items(text);
    const std::string open = ":" + key;
    std::vector<std::string> lines;
    bool found = false;
    for (size_t i = 0; i < items.size(); ++i) {
        // The whole item must match, upper and lower case included.
        if (items[i] != open) continue;
        found = true;
        // Shares i with the outer loop, so the search goes on after this section's "~~", and an
        // opening item inside the section counts as text.
        for (;;) {
            if (++i >= items.size()) RAISE(err::INPUT_PAST_END);
            lines.push_back(items[i]);
            if (items[i] == "~~") break;
        }
    }
    if (!found) return std::nullopt;
    // A found section has pushed at least its "~~", so there is something to remove. Two sections
    // holding x and y give x, "~~", y; an empty section gives an empty list, not nullopt.
    lines.pop_back();
    return lines;
}
