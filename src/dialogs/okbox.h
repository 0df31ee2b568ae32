#pragma once
// The message box.
#include <cstdint>
#include <string>

struct Sys;

// The colours and manners of a box with buttons: the confirmation's as it starts;
// each caller changes what differs.
struct BoxStyle {
    int16_t frame = 12, background = 1, text = 3;
    int16_t keycolour = 6;              // the buttons' key letters
    int16_t shadow = 1;
    int16_t mouse = 0;                  // 1: clicks are read (when a driver is present)
    int16_t beep = 0;                   // a refused key or click clicks
};

// Two lines over "< OK >". It always draws its shadow, and says so in style.shadow.
void OKBOX(Sys& s, int16_t top, int16_t left, const std::string& line1, const std::string& line2,
           BoxStyle& style);
// OKBOX in the middle of the screen with the two lines (the display's kind looked
// at again, into COLORFLAG, for its colours).
void MSGBOX(Sys& s, const std::string& line1, const std::string& line2 = {});
