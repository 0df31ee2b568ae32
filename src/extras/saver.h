#pragma once
// The screen saver: the time in big digits until a key is pressed.
#include <string>

struct Sys;
// shown says what: "HORA", the time (the only one there is); "" ends the program
// with the message that nothing was given.
void BIGNUM(Sys& s, const std::string& shown);
