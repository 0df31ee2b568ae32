#pragma once
// The pieces of text that the listings build for every record: views into the
// record as read, and record numbers written into the caller's buffer, so that a
// listing of millions of records makes no string of its own per record or field.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "database/dbfiles.h"

namespace dbfile {

// The text without its trailing blanks (or other fill); without its leading ones.
inline std::string_view rtrim_view(std::string_view s, char fill = ' ') {
    size_t n = s.size();
    const uint64_t fills = 0x0101010101010101ull * static_cast<unsigned char>(fill);
    for (uint64_t w; n >= 8; n -= 8) {   // eight at a time: most fields end in blanks
        std::memcpy(&w, s.data() + n - 8, 8);
        if (w != fills) break;
    }
    while (n > 0 && s[n - 1] == fill) --n;
    return s.substr(0, n);
}
std::string_view ltrim_view(std::string_view s);
// Appends record number r as num() writes it (sign place, digits, one blank).
void append_num(std::string& out, long r);

}  // namespace dbfile
