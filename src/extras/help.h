#pragma once
// Shows the help of a topic from VELMIR.HLP; the screen, NITEMS and LINES come back as they were.
#include <string>
struct Sys;
void SHOWHELP(Sys& s, const std::string& key);
// The folder looked in for the help file when the current folder has none:
// ZORANTE_DATA, else the installed data folder.
std::string help_folder();
