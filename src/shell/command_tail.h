#pragma once
// The command tail: normalised, then read for the "/B" switch.
#include <string>

// Leading blanks skipped, cut at a CR, a-z in capitals (trailing blanks stay).
std::string NORMALTAIL(const std::string& raw);

struct BatchSwitch {
    float field = 0;      // the digits right after "/B", 0 when none
    std::string text;     // the rest of the word that begins with the switch
};
// True when the normalised tail holds "/B".
bool PARSEBATCH(const std::string& tail, BatchSwitch& out);
