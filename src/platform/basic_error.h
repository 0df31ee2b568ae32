#pragma once
// An error of the running program, carried by its number (5 argument out of range,
// 9 index outside an array, 53 file not found, 61 disk full, 24/25/27 printer, ...).
// Only the shell's trampoline catches it, and hands it to the one error handler.
#include <cstdint>

#include "platform/error_codes.h"

struct BasicError {
    int code;
};

[[noreturn]] inline void RAISE(int code) { throw BasicError{code}; }
[[noreturn]] inline void RAISE(err::Code code) { throw BasicError{static_cast<int>(code)}; }
