#pragma once
// The program itself: the machine it runs on, the window store, the state, the
// command tail and the hot-key router the shell installs.
#include <string>
#include <utility>

#include "platform/machine.h"
#include "state/state.h"
#include "state/window_store.h"

struct Sys;
struct HotKeyCall;
// Opens the accessory of a hot key (state/hotkey.h); installed by the shell.
using HotKeyRouter = void (*)(Sys&, HotKeyCall&);

struct Sys {
    explicit Sys(Machine& m, std::string command_tail = "") : pc(m), tail(std::move(command_tail)) {}
    Machine& pc;
    WindowStore store{};
    State st;
    std::string tail;             // the command tail as typed after the program name
    HotKeyRouter hotkeys = nullptr;
};
