#pragma once
// The pieces of text that the listings build for every record: views into the
// record as read, and record numbers written into the caller's buffer, so that a
// listing of millions of records makes no string of its own per record or field.
#include <string>
#include <string_view>

#include "database/dbfiles.h"

namespace dbfile {

// Field k (1..14) of a record, 40 bytes with its trailing blanks.
inline std::string_view field_view(std::string_view record, int k) {
    return record.substr(static_cast<size_t>(k - 1) * FIELDLEN, FIELDLEN);
}
// The text without its trailing blanks; without its leading ones.
std::string_view rtrim_view(std::string_view s);
std::string_view ltrim_view(std::string_view s);
// Appends record number r as num() writes it (sign place, digits, one blank).
void append_num(std::string& out, long r);

}  // namespace dbfile
