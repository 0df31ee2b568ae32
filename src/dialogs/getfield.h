#pragma once
// The single-field editor. Extended keys come back in exitKey as the scan-code
// character alone; a mouse click as "row:col".
#include <cstdint>
#include <string>

struct Sys;

// How a field is drawn and edited: the form's field as it starts; each caller
// changes what differs.
struct FieldStyle {
    int16_t fill = 176;                 // the character of the free positions
    int16_t fgEdit = 12, bgEdit = 4;    // colours while it is edited
    int16_t fgDone = 12, bgDone = 4;    // colours of the result afterwards
    int16_t mode = 1;                   // 1 insert, anything else overwrite (Ins toggles)
    int16_t curIns = 1, curOvr = 15;    // the cursor's first line in either mode
    int16_t mouse = 1;                  // 1: clicks are read (when a driver is present)
    int16_t beep = 1;                   // a refused key clicks
};

// Edits a field of len positions at (row, col) under the type code. initial is cut
// to the length; result is the text without leading blanks.
void GETFIELD(Sys& s, int16_t row, int16_t col, int16_t len, const std::string& type,
              const FieldStyle& style, std::string& initial, std::string& result,
              std::string& exitKey);
