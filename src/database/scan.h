#pragma once
// The scan of a search: every record whose field f contains the text is listed as
// plain scrolling text on a cleared screen; MATCHCOUNT counts them.
#include <string>
#include <string_view>

#include "dbfile/dbfiles.h"

struct Sys;

// Whether the 40-character value (trailing blanks included) contains the text.
bool MATCHES(std::string_view value, std::string_view text);
// Lists the matches of field f of the chosen database of definition d (1..its
// fields; any other number matches nothing).
void SCANLIST(Sys& s, const dbfile::Definition& d, double f, const std::string& text);
