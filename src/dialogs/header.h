#pragma once
// Rows 1-4: the title bar with TITLE and the credit line.
struct Sys;
void SCRHEADER(Sys& s);
