#pragma once
// The message of an operation that finds the open database empty.
struct Sys;

// "NO HAY REGISTROS INGRESADOS !!!" in the message window (NITEMS and LINES(1)
// hold it afterwards); waits for a key.
void NORECORDS(Sys& s);
