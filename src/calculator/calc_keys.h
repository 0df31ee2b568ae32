#pragma once
// The list of valid keys, shown for any key the calculator does not know.
struct Sys;

namespace calc {

void valid_keys(Sys& s);

}  // namespace calc
