/*
 * Answers questions about the terminal from its terminfo entry, in two phases. Before curses
 * starts, can_draw_screen and bright_description load entries themselves through setupterm and
 * free each one again, so nothing stays in cur_term. Once curses has the terminal, the other
 * queries read the entry it loaded.
 */
#include "platform/terminal/description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace tface::description {

const char* string_cap(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    // tigetstr gives -1 for a name that is not a string capability and null for one the entry
    // lacks; both become nullptr.
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

namespace {

bool has(const char* cap, const char* part) {
    const char* s = string_cap(cap);
    return s != nullptr && std::strstr(s, part) != nullptr;
}

}  // namespace

bool can_draw_screen() {
    int err = 0;
    // With err passed, setupterm returns on failure instead of printing a message and ending the
    // program.
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK || err != 1) return false;
    const bool ok = string_cap("cup") != nullptr;
    del_curterm(cur_term);
    return ok;
}

namespace {

// The number of colours of a description; -1 where it is not installed.
int colours_of(const char* name) {
    int err = 0;
    if (setupterm(const_cast<char*>(name), STDOUT_FILENO, &err) != OK || err != 1) return -1;
    // An entry without a colour count gives -1 too, so a monochrome terminal keeps its own
    // description.
    const int n = tigetnum(const_cast<char*>("colors"));
    del_curterm(cur_term);
    return n;
}

}  // namespace

std::string bright_description(int want) {
    struct Sibling {
        const char* term;
        const char* bright;
    };
    static constexpr Sibling kList[] = {
        {"xterm", "xterm-256color"},   {"xterm-color", "xterm-256color"},
        {"screen", "screen-256color"}, {"screen-bce", "screen-256color"},
        {"tmux", "tmux-256color"},     {"vte", "vte-256color"},
        {"gnome", "gnome-256color"},   {"konsole", "konsole-256color"},
        {"putty", "putty-256color"},   {"rxvt", "rxvt-unicode-256color"},
        {"rxvt-unicode", "rxvt-unicode-256color"},
    };
    const char* env = std::getenv("TERM");
    if (env == nullptr || *env == '\0') return {};
    const std::string term = env;
    const int own = colours_of(nullptr);
    if (own < 0 || own >= want) return {};
    std::vector<std::string> siblings;
    for (const Sibling& s : kList)
        if (term == s.term) siblings.emplace_back(s.bright);
    // xterm-16color, screen-16color and their kind: the same terminal with more.
    const char* cut[] = {"-16color", "-88color", "-color"};
    for (const char* tail : cut) {
        if (term.ends_with(tail)) {
            // xterm-16color loses its 8-character tail and becomes xterm-256color.
            siblings.push_back(term.substr(0, term.size() - std::strlen(tail)) + "-256color");
            break;
        }
    }
    // A terminal that says it takes direct colour takes 256.
    const char* ct = std::getenv("COLORTERM");
    if (ct != nullptr && (std::strcmp(ct, "truecolor") == 0 || std::strcmp(ct, "24bit") == 0))
        siblings.push_back(term + "-256color");
    // The first installed candidate with enough colours wins, so the table goes before the guessed
    // names; a guess that does not exist counts as -1 and is passed over.
    for (const std::string& s : siblings)
        if (s != term && colours_of(s.c_str()) >= std::max(want, 16)) return s;
    return {};
}

bool is_linux_console() {
    const char* name = termname();
    return name != nullptr && std::strncmp(name, "linux", 5) == 0;
}

bool takes_window_ops() {
    const char* name = termname();
    if (name != nullptr && std::strncmp(name, "xterm", 5) == 0) return true;
    // A substring search, as these strings usually hold other sequences as well.
    return has("smcup", "\033[22;0;0t") || has("rmcup", "\033[23;0;0t");
}

}  // namespace tface::description
