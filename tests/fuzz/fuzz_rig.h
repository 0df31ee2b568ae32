#pragma once
// The program on the fake face in a folder of this process's own, made anew for
// every input, so that one input never sees what another left behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fake/fake_face.h"
#include "platform/machine.h"
#include "state/sys.h"

struct FuzzRig {
    FuzzRig();                 // empties the folder
    FakeFace face;
    Machine pc;
    Sys s;

    void write(const std::string& name, std::string_view bytes) const;
    std::string read(const std::string& name) const;   // "" when missing

    // Runs f as the program would be run: an error of its own (BasicError), a
    // transfer, the end of the program or of the script end it; anything else
    // escapes and is a crash.
    template <class F> void run(F&& f);
    // True when f ended with a BasicError.
    template <class F> bool raised(F&& f);
};

// The input as bytes of a string.
inline std::string_view bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts (a crash for the fuzzer) with the reason on standard error.
[[noreturn]] void fuzz_fail(const char* what);
inline void fuzz_check(bool ok, const char* what) {
    if (!ok) fuzz_fail(what);
}

#include "platform/basic_error.h"
#include "state/transfer.h"

template <class F> void FuzzRig::run(F&& f) {
    try {
        f();
    } catch (BasicError&) {
    } catch (Transfer&) {
    } catch (EndProgram&) {
    } catch (ScriptDone&) {
    }
}

template <class F> bool FuzzRig::raised(F&& f) {
    try {
        f();
    } catch (BasicError&) {
        return true;
    }
    return false;
}
