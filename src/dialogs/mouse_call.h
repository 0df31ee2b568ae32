#pragma once
// The toolkit's one door to the mouse driver. present != 1: all four set to 0.
#include <cstdint>

struct Sys;
void MOUSE(Sys& s, int16_t& m1, int16_t& m2, int16_t& m3, int16_t& m4, int16_t& present);
