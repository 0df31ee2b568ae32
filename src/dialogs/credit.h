#pragma once
// The author credit of the header and the about box.
#include <string>

inline std::string CREDIT() { return "(C) ZUNDO SOFTWARE"; }
