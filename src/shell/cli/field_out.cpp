#include "shell/cli/field_out.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "platform/cp437.h"
#include "shell/cli/store.h"

namespace cli {
namespace {

// What one byte of code page 437 becomes: its UTF-8 form, and whether it makes a
// CSV value quoted (a separator an import looks for, a quote, a line break) or
// stands for a blank.
struct Byte {
    char utf8[3];
    uint8_t size;
    bool quotes, blank, json_escaped;
};

const std::array<Byte, 256>& bytes() {
    static const std::array<Byte, 256> table = [] {
        std::array<Byte, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string u;
            cp437::append_utf8(u, cp437::to_unicode(static_cast<uint8_t>(b)));
            Byte& e = t[static_cast<size_t>(b)];
            e.size = static_cast<uint8_t>(u.size());
            for (size_t i = 0; i < u.size(); ++i) e.utf8[i] = u[i];
            const char c = u.size() == 1 ? u[0] : '\0';
            e.quotes = c == ',' || c == ';' || c == '\t' || c == '"' || c == '\r' || c == '\n';
            e.blank = c == ' ';
            // No byte of the code page turns into a control character: only these two.
            e.json_escaped = c == '"' || c == '\\';
        }
        return t;
    }();
    return table;
}

// The length of the field without the blanks and zeros that fill it.
size_t used(std::string_view f) {
    size_t n = f.size();
    while (n > 0 && (f[n - 1] == ' ' || f[n - 1] == '\0')) --n;
    return n;
}

char* put_utf8(char* p, const Byte& e) {
    p[0] = e.utf8[0];
    if (e.size > 1) {
        p[1] = e.utf8[1];
        if (e.size > 2) p[2] = e.utf8[2];
    }
    return p + e.size;
}

// Room for a field: each byte three at most (a quote doubled is two), its quotes
// and a separator, or the JSON value's quotes, colon and comma.
constexpr size_t kRoom = static_cast<size_t>(FIELDLEN) * 3 + 4;

}  // namespace

void csv_record(std::string& out, std::string_view record, int fields, char sep) {
    const auto& t = bytes();
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(fields) * kRoom + 1);
    char* p = out.data() + at;
    for (int k = 1; k <= fields; ++k) {
        const std::string_view f = record.substr(static_cast<size_t>(k - 1) * FIELDLEN, FIELDLEN);
        const size_t n = used(f);
        if (k > 1) *p++ = sep;
        // Written plain first; the rare value that needs quotes is written again.
        char* const start = p;
        bool quote = (n > 0 && t[static_cast<uint8_t>(f[0])].blank) || (n == 0 && fields == 1);
        for (size_t i = 0; i < n; ++i) {
            const Byte& e = t[static_cast<uint8_t>(f[i])];
            quote |= e.quotes;
            p = put_utf8(p, e);
        }
        if (!quote) continue;
        p = start;
        *p++ = '"';
        for (size_t i = 0; i < n; ++i) {
            const Byte& e = t[static_cast<uint8_t>(f[i])];
            if (e.size == 1 && e.utf8[0] == '"') *p++ = '"';
            p = put_utf8(p, e);
        }
        *p++ = '"';
    }
    *p++ = '\n';
    out.resize(static_cast<size_t>(p - out.data()));
}

void json_record(std::string& out, std::string_view record, long number, const std::vector<std::string>& keys) {
    const auto& t = bytes();
    const size_t at = out.size();
    size_t room = 40;   // the head, the number and the closing brace
    for (const std::string& k : keys) room += k.size() + kRoom;
    out.resize(at + room);
    char* p = out.data() + at;
    constexpr std::string_view head = "{\"registro\":";
    p = std::copy(head.begin(), head.end(), p);
    p = std::to_chars(p, p + 24, number).ptr;
    for (size_t k = 0; k < keys.size(); ++k) {
        *p++ = ',';
        p = std::copy(keys[k].begin(), keys[k].end(), p);
        *p++ = ':';
        *p++ = '"';
        const std::string_view f = record.substr(k * FIELDLEN, FIELDLEN);
        const size_t n = used(f);
        for (size_t i = 0; i < n; ++i) {
            const Byte& e = t[static_cast<uint8_t>(f[i])];
            if (e.json_escaped) *p++ = '\\';
            p = put_utf8(p, e);
        }
        *p++ = '"';
    }
    *p++ = '}';
    out.resize(static_cast<size_t>(p - out.data()));
}

}  // namespace cli
