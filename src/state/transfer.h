#pragma once
// Control moves by transfer: an operation "enters" the main menu or the database
// menu instead of returning. A transfer is thrown and caught by the one trampoline
// (RUN), which then runs the target, so the stack never grows. Nothing else
// catches these.
struct Sys;
using Entry = void (*)(Sys&);

struct Transfer {
    Entry target;
};
[[noreturn]] inline void ENTER(Entry target) { throw Transfer{target}; }

// The program ends (after a switch, or after the closing sequence).
struct EndProgram {};
[[noreturn]] inline void ENDPROGRAM() { throw EndProgram{}; }
