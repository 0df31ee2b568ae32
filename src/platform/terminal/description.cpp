/*
 * Asks terminfo what the terminal can do, in two phases. can_draw_screen and bright_description
 * load a description for the moment and free it again, so they belong before curses starts;
 * string_cap and takes_window_ops read whichever description is current.
 */
#include "platform/terminal/description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tface::description {

const char* string_cap(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    // tigetstr answers -1 for a name that is no string capability and null for one the terminal
    // lacks; callers see nullptr for both.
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
    // With err passed in, setupterm reports a missing description through it instead of printing a
    // message and ending the program.
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK || err != 1) return false;
    const bool ok = string_cap("cup") != nullptr;
    del_curterm(cur_term);
    return ok;
}

const char* bright_description() {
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
    const char* term = std::getenv("TERM");
    if (term == nullptr) return nullptr;
    for (const Sibling& s : kList) {
        if (std::strcmp(term, s.term) != 0) continue;
        int err = 0;
        // Only where TERM's own description holds no more than 8 colours.
        if (setupterm(nullptr, STDOUT_FILENO, &err) != OK || err != 1) return nullptr;
        const int colours = tigetnum(const_cast<char*>("colors"));
        del_curterm(cur_term);
        // A count of 8, or -1 where the description gives none, goes on to the sibling; 16 or 256
        // keeps TERM's own.
        if (colours >= 16) return nullptr;
        if (setupterm(s.bright, STDOUT_FILENO, &err) != OK || err != 1) return nullptr;
        del_curterm(cur_term);
        return s.bright;
    }
    return nullptr;
}

bool takes_window_ops() {
    const char* name = termname();
    if (name != nullptr && std::strncmp(name, "xterm", 5) == 0) return true;
    return has("smcup", "\033[22;0;0t") || has("rmcup", "\033[23;0;0t");
}

}  // namespace tface::description
