#include "platform/terminal/description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstring>

namespace tface::description {
namespace {

const char* string_cap(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

bool has(const char* cap, const char* part) {
    const char* s = string_cap(cap);
    return s != nullptr && std::strstr(s, part) != nullptr;
}

}  // namespace

bool can_draw_screen() {
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK || err != 1) return false;
    const bool ok = string_cap("cup") != nullptr;
    del_curterm(cur_term);
    return ok;
}

bool takes_window_ops() {
    const char* name = termname();
    if (name != nullptr && std::strncmp(name, "xterm", 5) == 0) return true;
    return has("smcup", "\033[22;0;0t") || has("rmcup", "\033[23;0;0t");
}

}  // namespace tface::description
