#pragma once
// The single-field editor. Extended keys come back in exitKey as the scan-code
// character alone; a mouse click as "row:col".
#include <cstdint>
#include <string>

struct Sys;

void GETFIELD(Sys& s, int16_t& row, int16_t& col, int16_t& len, std::string& type, int16_t& fill,
              int16_t& fgEdit, int16_t& bgEdit, int16_t& fgDone, int16_t& bgDone, int16_t& mode,
              int16_t& curIns, int16_t& curOvr, int16_t& mousePresent, int16_t& beep,
              std::string& initial, std::string& result, std::string& exitKey);
