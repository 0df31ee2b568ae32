#pragma once
// The adding-machine calculator (F11). RESULT of exactly 1.0 asks for a result.
struct Sys;
void CALCULATOR(Sys& s, double& RESULT);
