#pragma once
// The hot-key router: opens the accessory a call names, under the guard of
// state/hotkey.h.
struct Sys;
struct HotKeyCall;

void ROUTEHOTKEY(Sys& s, HotKeyCall& call);
