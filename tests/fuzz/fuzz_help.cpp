// The help reader and viewer over an arbitrary VELMIR.HLP: the items and sections
// are read without a crash, and the viewer, paged through and closed, gives back
// the screen, the window store, the lines and the count it found.
#include <array>
#include <string>

#include "extras/help.h"
#include "extras/help_file.h"
#include "fuzz_rig.h"
#include "platform/keyboard.h"
#include "state/hotkey.h"

namespace {
std::array<Cell, Screen::ROWS * Screen::COLS> cells(const Screen& sc) {
    std::array<Cell, Screen::ROWS * Screen::COLS> out{};
    for (int i = 0; i < Screen::ROWS * Screen::COLS; ++i) out[i] = sc.at(i);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = bytes(data, size);
    help_items(text);
    FuzzRig r;
    r.run([&] { help_lines(text, "PPAL"); });

    r.write("VELMIR.HLP", text);
    for (int i = 0; i < Screen::ROWS * Screen::COLS; ++i)
        r.pc.screen.put(i, Cell{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13)});
    const auto before = cells(r.pc.screen);
    State& st = r.s.st;
    st.NITEMS = 2;
    st.LINES(1) = "UNO";
    st.LINES(2) = "DOS";
    for (const std::string& k : {key::DOWN, key::PGDN, key::END, key::UP, key::PGUP, key::HOME, key::ESC})
        r.face.key(k);
    // An error (a section left open) is raised before anything is drawn.
    // F1: the help through the hot-key router, which gives the caller's back.
    st.HELPKEY = "PPAL";
    if (r.raised([&] { HOTKEY(r.s, {.what = Accessory::HELP}); })) return 0;
    fuzz_check(r.face.script_empty(), "keys left over");
    fuzz_check(cells(r.pc.screen) == before, "the screen is not given back");
    fuzz_check(r.s.store[8] == 0 && r.s.store[9] == 0, "a window left in the store");
    fuzz_check(st.NITEMS == 2 && st.LINES(1) == "UNO" && st.LINES(2) == "DOS" && st.LINES(3).empty(),
               "the lines are not given back");
    fuzz_check(r.s.pc.files.open_count() == 0, "files left open");
    return 0;
}
