#pragma once
// The menu routine that serves every menu of the program.
#include <string>
#include <vector>

struct Sys;

// A menu as its caller asks for it.
struct MenuCall {
    const std::vector<std::string>& items;   // the options, the first letter of each marked
    std::string title{};                     // for the screen header; "" keeps the header
    std::string help{};                      // HELPKEY for F1; "" leaves the topic as it is
};
// Draws and runs the menu; gives back the option chosen, 1 .. the number of items.
// The idle time-out shows the screen saver and enters the main menu instead of
// returning.
int MENU(Sys& s, const MenuCall& call);
