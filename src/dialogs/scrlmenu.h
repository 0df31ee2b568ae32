#pragma once
// The scrolling list, and PICKLIST, the form in which the system calls it.
#include <cstdint>
#include <string>

#include "state/sys.h"

// The colours and manners of a scrolling list: PICKLIST's on a colour display;
// each caller changes what differs.
struct ListStyle {
    int16_t frameFg = 3, frameBg = 1;   // the frame and the entries
    int16_t selFg = 1, selBg = 7;       // the selected entry
    int16_t barFg = 11, barBg = 23;
    int16_t titleFg = 9;
    int16_t shadow = 1;
    int16_t mouse = 0;                  // 1: a mouse driver is present
    int16_t beep = 1;                   // a refused key clicks
};

// Lists entries 1..count, visible at a time, below the title (which is centred in
// place to the list's width); gives back the chosen entry, 0 for Esc.
int16_t SCRLMENU(Sys& s, std::string& title, int16_t top, int16_t left, int16_t visible, int16_t count,
                 Lines& entries, const ListStyle& style);
// Pads entries 1..count in place to the longest (cut to the 74 columns the window
// has on the screen); gives back the chosen entry, 0 for Esc.
int16_t PICKLIST(Sys& s, int count, Lines& entries, const std::string& title);
