#pragma once
// A two-button question. result: 1 first button, 2 second, 0 cancelled.
#include <cstdint>
#include <string>

struct Sys;

void CHOOSEBX(Sys& s, int16_t& top, int16_t& left, std::string& line1, std::string& line2,
              std::string& button1, std::string& button2, int16_t& key1, int16_t& key2,
              int16_t& frame, int16_t& background, int16_t& text, int16_t& keycolour,
              int16_t& shadow, int16_t& mouse, int16_t& beep, int16_t& result);
