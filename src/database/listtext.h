#pragma once
// The pieces of text that the listings build for every record: views into the
// record as read, and record numbers written into the caller's buffer, so that a
// listing of millions of records makes no string of its own per record or field.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dbfile/dbfiles.h"

namespace dbfile {

// "NOMBRE-------->": a field name, dashes and the pointer, 15 characters in all
// for a name of up to 12.
std::string label(const std::string& name);
// A count or number as the listings print it: sign place, digits, one blank.
std::string num(float v);
// Appends record number r as num() writes it (sign place, digits, one blank).
void append_num(std::string& out, long r);

}  // namespace dbfile
