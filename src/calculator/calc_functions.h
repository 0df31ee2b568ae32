#pragma once
// The function pop-up ("F": sine, cosine, tangent, logarithm) and the square root ("R").
struct Sys;

namespace calc {

void functions_key(Sys& s);
// False when the root was refused (the key loop then skips the range check).
bool root_key(Sys& s);

}  // namespace calc
