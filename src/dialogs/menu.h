#pragma once
// The menu routine that serves every menu of the program.
#include <string>
#include <vector>

struct Sys;

// Draws and runs a menu over the first NITEMS texts of the table; CHOICE out.
// The idle time-out shows the screen saver and enters the main menu instead of
// returning.
void MENU(Sys& s, const std::vector<std::string>& table);
