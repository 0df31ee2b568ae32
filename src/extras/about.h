#pragma once
// Option "ACERCA" of the main menu; ends by entering the main menu.
struct Sys;
void ABOUT(Sys& s);
