#pragma once
// The month calendar with one note per day (F12).
struct Sys;
void DIARY(Sys& s);
