#pragma once
// The screen saver: the time in big digits until a key is pressed.
struct Sys;
void BIGNUM(Sys& s);
