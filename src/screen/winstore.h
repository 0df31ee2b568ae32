#pragma once
// The window stack: the regions under the windows, saved in the window store and
// put back in reverse order.
#include "screen/box.h"
#include "state/window_store.h"

class Machine;

// Saves the region of the window (plus its shadow margin) and draws the window,
// its frame on the rectangle's edge. Error 7 (out of memory), with nothing saved
// or drawn, when the store cannot hold it.
void WINSAVE(Machine& pc, WindowStore& store, Rect window, int attr, Frame frame, int shadow);
// Restores the most recent saved region; nothing on an empty stack.
void WINREST(Machine& pc, WindowStore& store);
// The position where the next window would be saved: it grows with every window
// open on the stack.
int WINDEPTH(const WindowStore& store);
