#pragma once
// The shade backdrop, the formatted message window and the key flash.
#include <string>

#include "state/sys.h"

void BACKDROP(Sys& s);
void TEXTWIN(Sys& s, float& count, Lines& lines);
void FLASHFLD(Sys& s, float& col, float& row, float& count);
