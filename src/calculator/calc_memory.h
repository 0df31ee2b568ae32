#pragma once
// The memory pop-up ("M"): + - * / and clear on the memory register.
struct Sys;

namespace calc {

void memory_key(Sys& s);

}  // namespace calc
