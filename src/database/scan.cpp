#include "database/scan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "dbfile/dbfiles.h"
#include "database/listtext.h"
#include "dbfile/records.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "state/sys.h"

namespace {
#ifdef __SSE2__
// The places from..from+15 at which value has the text's first byte and, m - 1
// further on, its last byte, as bits.
unsigned ends_at(const char* value, size_t from, size_t m, __m128i first, __m128i last) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + from + m - 1));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
}

// Whether the text lies whole at one of the places (bits) that have its end bytes.
[[gnu::noinline]] bool at_one_of(const char* value, uint64_t places, std::string_view text) {
    for (; places != 0; places &= places - 1) {
        const size_t p = static_cast<size_t>(std::countr_zero(places));
        if (std::memcmp(value + p + 1, text.data() + 1, text.size() - 2) == 0) return true;
    }
    return false;
}
#endif

// Out of the way of the common case below, which then needs no registers saved.
[[gnu::noinline]] bool by_find(std::string_view value, std::string_view text) {
    return value.find(text) != std::string_view::npos;
}

// The text of a search, made ready once for every value it is looked for in.
// A search tests every record's value: a find() there, a memchr and a memcmp at
// each of the many places that have the first byte, was most of the time the scan
// spent beyond reading. Here sixteen places are tried at once by both end bytes,
// and only those that have both are compared whole.
class Needle {
public:
    explicit Needle(std::string_view text) : text_(text) {
#ifdef __SSE2__
        if (!text.empty()) {
            first_ = _mm_set1_epi8(text.front());
            last_ = _mm_set1_epi8(text.back());
        }
#endif
    }

    bool in(std::string_view value) const {
#ifdef __SSE2__
        const size_t m = text_.size();
        if (m >= 2 && value.size() >= m + 15 && value.size() - m < 64) {
            const char* v = value.data();
            const size_t end = value.size() - m + 1;   // the places the text may start at
            uint64_t places = 0;
            size_t c = 0;
            for (; c + 16 <= end; c += 16) places |= uint64_t{ends_at(v, c, m, first_, last_)} << c;
            // The last sixteen, some of them tried already.
            if (c < end) places |= uint64_t{ends_at(v, end - 16, m, first_, last_)} << (end - 16);
            return places != 0 && at_one_of(v, places, text_);
        }
#endif
        return by_find(value, text_);
    }

private:
    std::string_view text_;
#ifdef __SSE2__
    __m128i first_{}, last_{};
#endif
};
}  // namespace

bool MATCHES(std::string_view value, std::string_view text) { return Needle(text).in(value); }

namespace {
constexpr std::string_view BLANKS = "                                                 ";   // 49
static_assert(BLANKS.size() == 49);

// A field line: name, " : ", the value without its trailing blanks, and the rule
// in column 50 (on the next line when the text reaches past column 49).
void field_line(Screen& scr, std::string& text, const std::string& name, std::string_view value,
                const std::string& rule) {
    text.assign(name);
    text += " : ";
    text += dbfile::rtrim_view(value);
    if (text.size() < 50) {   // one colour: the line goes on in one piece
        text += BLANKS.substr(0, 49 - text.size());
        text += rule;
        scr.print(text, true);
        return;
    }
    scr.print(text, false);
    scr.print("", true);
    scr.print(BLANKS, false);
    scr.print(rule, true);
}
}  // namespace

void SCANLIST(Sys& s, double f, const std::string& text) {
    State& st = s.st;
    Screen& scr = s.pc.screen;
    const int n = static_cast<int>(st.NFIELDS);
    // A field number the database does not have finds nothing.
    const bool valid = dbfile::whole(f) && f >= 1 && f <= n;
    const int field = valid ? static_cast<int>(f) : 1;
    st.BDDFILE = st.BASENAME + ".BDD";
    s.pc.files.close_all();
    scr.view_print();
    scr.color(7, 0);
    scr.cls();
    dbfile::RecordReader data(s.pc.files, st.BDDFILE, static_cast<long>(st.NRECORDS));
    scr.print("REGISTROS : " + dbfile::num(st.NRECORDS), true);
    st.MATCHCOUNT = 0;
    const long count = static_cast<long>(st.NRECORDS);
    const std::string rule = T("║"), tail = STRING(30, '-') + T("█");
    const Needle needle(text);
    std::string line;   // every line is built here
    for (long i = 1; i <= count; ++i) {
        std::string_view rec = data.record(i);
        if (!valid || !needle.in(dbfile::field_view(rec, field))) continue;
        st.RECORD.assign(rec);
        st.MATCHCOUNT = st.MATCHCOUNT + 1;
        line.assign("---- REGISTRO : ");
        dbfile::append_num(line, i);
        line += tail;
        scr.print(line, true);
        for (int j = 1; j <= n; ++j)
            field_line(scr, line, st.LINES(4 + j), dbfile::field_view(rec, j), rule);
        s.pc.changed();
    }
    if (st.MATCHCOUNT > 0) scr.print(STRING(80, '-'), true);
    s.pc.changed();
}
