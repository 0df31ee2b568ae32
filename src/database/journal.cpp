#include "database/journal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "database/dbfiles.h"
#include "database/listtext.h"
#include "database/records.h"
#include "platform/basic_error.h"
#include "platform/dosfiles.h"

namespace dbfile {
namespace {

constexpr char MAGIC[] = "ZKJNL002";
constexpr int JSLOT = BLOCK_RECORDS * RECSLOT;
constexpr int HEADER = 40;   // magic, record, count, length, sum

// FNV-1a over 64-bit words in four lanes: fast enough for millions of records.
class Sum {
public:
    void add(std::string_view v) {
        size_t i = 0;
        for (; i + 32 <= v.size(); i += 32) {
            for (int j = 0; j < 4; ++j) {
                uint64_t w;
                std::memcpy(&w, v.data() + i + 8 * j, 8);
                lane_[j] = (lane_[j] ^ w) * PRIME;
            }
        }
        for (; i < v.size(); ++i) lane_[0] = (lane_[0] ^ static_cast<uint8_t>(v[i])) * PRIME;
    }
    uint64_t value() const {
        uint64_t h = BASIS;
        for (uint64_t l : lane_) h = (h ^ l) * PRIME;
        return h;
    }

private:
    static constexpr uint64_t BASIS = 14695981039346656037ull, PRIME = 1099511628211ull;
    uint64_t lane_[4] = {BASIS, BASIS + 1, BASIS + 2, BASIS + 3};
};

std::string le64(uint64_t v) {
    std::string b(8, '\0');
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(v >> (8 * i) & 0xFF);
    return b;
}

uint64_t le64(std::string_view b, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// The most one record takes packed.
constexpr size_t PACKED_MAX = MAXFIELDS + RECSLOT;

// One record packed at p (room for PACKED_MAX): per field its length without the
// trailing fill, then its bytes. Returns the end of what it wrote.
char* pack(char* p, std::string_view rec) {
    for (int k = 0; k < MAXFIELDS; ++k) {
        const char* f = rec.data() + static_cast<size_t>(k) * FIELDLEN;
        const char fill = f[FIELDLEN - 1] == '\0' ? '\0' : ' ';
        const size_t n = rtrim_view(std::string_view(f, FIELDLEN), fill).size();
        *p++ = static_cast<char>(n | (fill == '\0' ? 0x80 : 0));
        std::memcpy(p, f, n);
        p += n;
    }
    return p;
}

// The record packed at in[at], appended to rec; false when in ends before it does.
bool unpack(std::string_view in, size_t& at, std::string& rec) {
    size_t p = at;
    std::string out;
    for (int k = 0; k < MAXFIELDS; ++k) {
        if (p >= in.size()) return false;
        const uint8_t head = static_cast<uint8_t>(in[p++]);
        const size_t n = head & 0x7F;
        if (n > FIELDLEN) RAISE(DAMAGED);
        if (in.size() - p < n) return false;
        out.append(in.data() + p, n);
        out.append(FIELDLEN - n, head & 0x80 ? '\0' : ' ');
        p += n;
    }
    rec += out;
    at = p;
    return true;
}

// The data file's blocks (from 0) that moving records k+1..count down writes.
struct Blocks {
    long first, last;
};
Blocks blocks(long k, long count) { return {(k - 1) / BLOCK_RECORDS, (count - 2) / BLOCK_RECORDS}; }

// The bytes of data block b that the move writes: up to record count - 1.
int image_bytes(long b, long count) {
    const long end = std::min(count - 1, (b + 1) * BLOCK_RECORDS);
    return static_cast<int>((end - b * BLOCK_RECORDS) * RECSLOT);
}

// The packed records of a journal, slot by slot.
class Stream {
public:
    Stream(DosFiles& f, int jf, uint64_t length) : f_(f), jf_(jf), left_(length) {}
    // The next piece, "" at the end.
    std::string next() {
        const uint64_t n = std::min<uint64_t>(left_, JSLOT);
        left_ -= n;
        return n ? f_.get(jf_, slot_++, static_cast<int>(n)) : std::string();
    }

private:
    DosFiles& f_;
    int jf_;
    uint64_t left_;
    long slot_ = 2;
};

struct Header {
    long k = 0, count = 0;
    uint64_t length = 0;
};

// The journal's header when the journal is whole: its values make sense, the file
// is as long as they say and the sum is right.
bool whole(DosFiles& f, int jf, Header& h) {
    const std::string head = f.get(jf, 1, HEADER);
    if (head.compare(0, 8, MAGIC, 8) != 0) return false;
    const uint64_t k = le64(head, 8), count = le64(head, 16);
    if (k < 1 || k >= count || count > static_cast<uint64_t>(MAXRECORDS)) return false;
    h = {static_cast<long>(k), static_cast<long>(count), le64(head, 24)};
    if (static_cast<uint64_t>(f.length(jf)) != JSLOT + h.length) return false;
    Sum sum;   // the packed records, then the header's values
    Stream in(f, jf, h.length);
    for (std::string piece = in.next(); !piece.empty(); piece = in.next()) sum.add(piece);
    sum.add(std::string_view(head).substr(0, 32));
    return le64(head, 32) == sum.value();
}

// The blocks as they were, back in the data file.
void restore(DosFiles& f, int jf, int df, const Header& h) {
    Stream in(f, jf, h.length);
    std::string packed;
    size_t at = 0;
    const Blocks b = blocks(h.k, h.count);
    for (long i = b.first; i <= b.last; ++i) {
        const size_t want = static_cast<size_t>(image_bytes(i, h.count));
        std::string image;
        while (image.size() < want) {
            if (unpack(packed, at, image)) continue;
            std::string piece = in.next();
            if (piece.empty()) RAISE(DAMAGED);
            packed = packed.substr(at) + piece;
            at = 0;
        }
        f.put(df, i + 1, image);
    }
    f.flush(df);
}

// The record count in slot 3 of the definition file.
float stored_count(DosFiles& f, const std::string& indfile) { return DefinitionBytes(f, indfile).number(3); }

}  // namespace

std::string journal_name(const std::string& base) { return base + ".JNL"; }

void write_journal(DosFiles& f, const std::string& base, long k, long count) {
    const std::string jnl = journal_name(base);
    f.remove(jnl);   // an older file would keep its bytes behind these
    const int jf = f.open(jnl, JSLOT);
    const int df = f.open(base + ".BDD", JSLOT);
    // A data file that cannot be written (read-only, immutable) refuses the delete
    // before the journal holds anything: an empty journal is dropped unused.
    if (const int refused = f.write_refusal(df)) RAISE(refused);
    Sum sum;
    // What is packed and not yet written: less than a slot, and one block more.
    std::vector<char> packed(JSLOT + BLOCK_RECORDS * PACKED_MAX);
    size_t used = 0;
    uint64_t length = 0;
    long slot = 2;
    auto spill = [&](size_t keep_below) {
        size_t done = 0;
        while (used - done > keep_below) {
            const size_t n = std::min<size_t>(used - done, JSLOT);
            const std::string_view piece(packed.data() + done, n);
            sum.add(piece);
            f.put(jf, slot++, piece);
            length += n;
            done += n;
        }
        std::memmove(packed.data(), packed.data() + done, used - done);
        used -= done;
    };
    const Blocks b = blocks(k, count);
    std::string image;   // one block at a time, read into the same buffer
    for (long i = b.first; i <= b.last; ++i) {
        f.get_into(df, i + 1, image_bytes(i, count), image);
        char* p = packed.data() + used;
        for (size_t r = 0; r < image.size(); r += RECSLOT)
            p = pack(p, std::string_view(image).substr(r, RECSLOT));
        used = static_cast<size_t>(p - packed.data());
        spill(JSLOT - 1);
    }
    spill(0);
    const std::string head = std::string(MAGIC, 8) + le64(static_cast<uint64_t>(k)) +
                             le64(static_cast<uint64_t>(count)) + le64(length);
    sum.add(head);
    // The header last: a journal cut short has none, or a sum that fails.
    f.put(jf, 1, head + le64(sum.value()));
    f.flush(jf);
    f.close(df);
    f.close(jf);
}

void drop_journal(DosFiles& f, const std::string& base) {
    f.remove(journal_name(base));
    f.sync_folder();
}

void recover(DosFiles& f, const std::string& indfile) {
    const std::string base = indfile.substr(0, indfile.rfind('.'));
    const std::string jnl = journal_name(base);
    if (!f.exists(jnl)) return;
    const int jf = f.open(jnl, JSLOT);
    Header h;
    // The count still the old one: the move may have begun, so it is undone. A
    // lowered count (or another database made under this name) is a finished delete.
    if (whole(f, jf, h) && stored_count(f, indfile) == static_cast<float>(h.count)) {
        const int df = f.open(base + ".BDD", JSLOT);
        restore(f, jf, df, h);
        f.close(df);
    }
    f.close(jf);
    drop_journal(f, base);
}

}  // namespace dbfile
