#pragma once
// A two-button question. result: 1 first button, 2 second, 0 cancelled.
#include <cstdint>
#include <string>

#include "dialogs/okbox.h"

struct Sys;

// Two lines over two buttons; key1 and key2 are the positions (1-based) of the
// buttons' key letters in their labels, 0 for none. Gives back the button chosen,
// 1 or 2; 0 for Esc.
int16_t CHOOSEBX(Sys& s, int16_t top, int16_t left, const std::string& line1, const std::string& line2,
                 const std::string& button1, const std::string& button2, int16_t key1, int16_t key2,
                 const BoxStyle& style);
