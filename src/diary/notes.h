#pragma once
// One note per day in "INDICE.VLX": records of 40 bytes, a 16-bit length and the
// text, the record number computed from the date.
#include <string>

struct Sys;

// month * 1000 + day * 10 + the last digit of the year: a date shares its note with
// the same date ten years before or after.
long NOTEREC(int month, int day, int year);
// The note of record rec; "" when the file or the record does not exist yet.
std::string READNOTE(Sys& s, long rec);
// Stores text (at most 38 characters) as record rec and puts it on the disk.
void WRITENOTE(Sys& s, long rec, const std::string& text);
// The note dialog for one day, over the calendar; restores the screen under it.
void NOTEDIALOG(Sys& s, int month, int day, int year);
