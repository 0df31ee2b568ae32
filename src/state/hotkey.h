#pragma once
// The accessories that the menus, the forms and the accessories themselves open:
// F1 the help of HELPKEY, F11 the calculator, F12 the diary, and the screen saver
// of a menu left idle. Which routine opens each is the shell's to say: it installs
// the router in the program at start-up, so none of the callers includes another.
//
// An accessory keeps its texts to itself (the caller's HEADERTITLE, NITEMS, LINES
// and HELPKEY are as they were afterwards), and the router gives the screen under it
// back: no window it opened stays open. What a caller does afterwards, where
// callers differ, is asked for in the call.
#include "state/sys.h"

enum class Accessory { HELP, CALCULATOR, DIARY, SAVER };

struct HotKeyCall {
    Accessory what;
    // The calculator's value in and out: 1.0 asks for a result (a form field
    // does), which comes back here; 0 asks for none.
    double value = 0;
    // Afterwards: the standard colour 7 on 0 set, the keyboard buffer emptied,
    // the screen header drawn again with HEADERTITLE (in this order).
    bool standard_colour = false;
    bool flush_keys = false;
    bool redraw_header = false;
};

// Opens the accessory through the router the shell installed; nothing when none is.
inline void HOTKEY(Sys& s, HotKeyCall& call) {
    if (s.hotkeys) s.hotkeys(s, call);
}
inline void HOTKEY(Sys& s, HotKeyCall&& call) { HOTKEY(s, call); }
