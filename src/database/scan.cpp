#include "database/scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "dbfile/dbfiles.h"
#include "database/listtext.h"
#include "database/matchlines.h"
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
        const size_t m = text.size(), n = dbfile::FIELDLEN;
        if (m >= 2 && n >= m + 15) {
            quick_ = true;
            tail_ = n - m + 1 - 16;
            mid_ = std::min<size_t>(16, tail_);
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

    // A whole field's value: most records of a search have the text's end bytes
    // at none of its places, and three steps of sixteen say so for all of them.
    bool in_field(const char* value) const {
#ifdef __SSE2__
        if (quick_ && !maybe(value, first_, last_, mid_, tail_, text_.size() - 1)) return false;
#endif
        return exact(value);
    }

    // The first of the records from k on in block (whole records) whose field at
    // byte `at` holds the text; the number of records when none does. A loop of
    // its own, with the text's bytes in registers from record to record.
    [[gnu::noinline]] size_t next_in(std::string_view block, size_t at, size_t k) const {
        const size_t held = block.size() / dbfile::RECSLOT;
        const char* v = block.data() + at;
#ifdef __SSE2__
        if (quick_) {
            const __m128i first = first_, last = last_;
            const size_t mid = mid_, tail = tail_, back = text_.size() - 1;
            for (; k < held; ++k) {
                const char* value = v + k * dbfile::RECSLOT;
                if (maybe(value, first, last, mid, tail, back) && exact(value)) break;
            }
            return k;
        }
#endif
        for (; k < held; ++k)
            if (exact(v + k * dbfile::RECSLOT)) break;
        return k;
    }

private:
    std::string_view text_;
    [[gnu::noinline]] bool exact(const char* value) const { return in(std::string_view(value, dbfile::FIELDLEN)); }
#ifdef __SSE2__
    // Whether any place of the three runs of sixteen at 0, mid and tail has the
    // first byte there and the last one `back` further on.
    static bool maybe(const char* value, __m128i first, __m128i last, size_t mid, size_t tail, size_t back) {
        const auto ends = [&](size_t at) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + at + back));
            return _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last));
        };
        return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(ends(0), ends(mid)), ends(tail))) != 0;
    }
    __m128i first_{}, last_{};
    // Three runs of sixteen places from 0, mid_ and tail_ cover every place a
    // text of 2 to 25 bytes may start at in a field.
    bool quick_ = false;
    size_t mid_ = 0, tail_ = 0;
#endif
};
}  // namespace

bool MATCHES(std::string_view value, std::string_view text) {
    const Needle needle(text);
    return value.size() == dbfile::FIELDLEN ? needle.in_field(value.data()) : needle.in(value);
}

void SCANLIST(Sys& s, const dbfile::Definition& d, double f, const std::string& text) {
    State& st = s.st;
    Screen& scr = s.pc.screen;
    const int n = d.fields;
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
    const Needle needle(text);
    std::vector<std::string> names;
    for (int j = 1; j <= n; ++j) names.push_back(d.names[static_cast<size_t>(j)]);
    MatchLines lines(scr, std::move(names));
    const size_t at = static_cast<size_t>(field - 1) * dbfile::FIELDLEN;
    // A block at a time: the test of a record is then a few steps with nothing
    // around them.
    for (long i = 1; i <= count;) {
        const std::string_view block = data.records_from(i);
        const size_t held = block.size() / dbfile::RECSLOT;
        for (size_t k = valid ? needle.next_in(block, at, 0) : held; k < held; k = needle.next_in(block, at, k + 1)) {
            const std::string_view rec(block.data() + k * dbfile::RECSLOT, dbfile::RECSLOT);
            st.RECORD.assign(rec);
            st.MATCHCOUNT = st.MATCHCOUNT + 1;
            lines.show(i + static_cast<long>(k), rec);
            s.pc.changed();
        }
        i += static_cast<long>(held);
    }
    if (st.MATCHCOUNT > 0) scr.print(STRING(80, '-'), true);
    s.pc.changed();
}
