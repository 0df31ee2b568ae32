#pragma once
// How the database operations move on: back to the database menu always through
// the password check (which lets the user straight through while the database
// stays chosen and its password is held).
#include <string>

#include "database/database.h"
#include "state/transfer.h"

[[noreturn]] inline void ENTER_DBMENU() { ENTER(OPENBASE); }

// The password check of the chosen database (STOREDKEY read): enters the database
// menu, or the main menu when the user gives up. A header title is drawn by the
// first password form, if one is asked.
[[noreturn]] void PASSCHECK(Sys& s, const std::string& header);
// Asks for the password until it is right (true) or the answer is empty (false);
// the first form draws the screen header with header, unless it is "".
bool ASKKEY(Sys& s, std::string header = "");
