#include "database/journal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "database/dbfiles.h"
#include "database/records.h"
#include "shell/sys.h"

namespace dbfile {
namespace {

constexpr char MAGIC[] = "ZKJNL001";
constexpr int JSLOT = BLOCK_RECORDS * RECSLOT;
constexpr int HEADER = 32;   // magic, record, count, sum

// FNV-1a over 64-bit words in four lanes, fast enough for a journal of 56 MB.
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

uint64_t le64(std::string_view b) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[i]);
    return v;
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

std::string head(long k, long count) {
    return std::string(MAGIC, 8) + le64(static_cast<uint64_t>(k)) + le64(static_cast<uint64_t>(count));
}

// Whether the journal is whole: its header makes sense, its length is the one the
// header implies and its sum is right. k and count are read from it.
bool whole(DosFiles& f, int jf, long& k, long& count) {
    const std::string h = f.get(jf, 1, HEADER);
    if (h.compare(0, 8, MAGIC, 8) != 0) return false;
    const uint64_t rk = le64(std::string_view(h).substr(8)), rc = le64(std::string_view(h).substr(16));
    if (rk < 1 || rk >= rc || rc > static_cast<uint64_t>(MAXRECORDS)) return false;
    k = static_cast<long>(rk);
    count = static_cast<long>(rc);
    const Blocks b = blocks(k, count);
    if (f.length(jf) != (b.last - b.first + 1) * JSLOT + image_bytes(b.last, count)) return false;
    Sum sum;
    sum.add(h.substr(0, 24));
    for (long i = b.first; i <= b.last; ++i) sum.add(f.get(jf, i - b.first + 2, image_bytes(i, count)));
    return le64(std::string_view(h).substr(24)) == sum.value();
}

// The record count in slot 3 of the definition file.
float stored_count(Sys& s, const std::string& indfile) {
    DosFiles& f = s.pc.files;
    if (!f.exists(indfile)) RAISE(53);
    const int fno = f.open(indfile, DEFSLOT);
    const float n = get_number(s, fno, 3);
    f.close(fno);
    return n;
}

}  // namespace

std::string journal_name(const std::string& base) { return base + ".JNL"; }

void write_journal(Sys& s, const std::string& base, long k, long count) {
    DosFiles& f = s.pc.files;
    const std::string jnl = journal_name(base);
    f.remove(jnl);   // an older file would keep its bytes behind these
    const int jf = f.open(jnl, JSLOT);
    const int df = f.open(base + ".BDD", JSLOT);
    const std::string h = head(k, count);
    Sum sum;
    sum.add(h);
    const Blocks b = blocks(k, count);
    for (long i = b.first; i <= b.last; ++i) {
        const std::string image = f.get(df, i + 1, image_bytes(i, count));
        sum.add(image);
        f.put(jf, i - b.first + 2, image);
    }
    // The header last: a journal cut short has none, or a sum that fails.
    f.put(jf, 1, h + le64(sum.value()));
    f.flush(jf);
    f.close(df);
    f.close(jf);
}

void drop_journal(Sys& s, const std::string& base) {
    s.pc.files.remove(journal_name(base));
    s.pc.files.sync_folder();
}

void recover(Sys& s, const std::string& indfile) {
    DosFiles& f = s.pc.files;
    const std::string base = indfile.substr(0, indfile.rfind('.'));
    const std::string jnl = journal_name(base);
    if (!f.exists(jnl)) return;
    const int jf = f.open(jnl, JSLOT);
    long k = 0, count = 0;
    // The count still the old one: the move may have begun, so it is undone. A
    // lowered count (or another database made under this name) is a finished delete.
    if (whole(f, jf, k, count) && stored_count(s, indfile) == static_cast<float>(count)) {
        const Blocks b = blocks(k, count);
        const int df = f.open(base + ".BDD", JSLOT);
        for (long i = b.first; i <= b.last; ++i)
            f.put(df, i + 1, f.get(jf, i - b.first + 2, image_bytes(i, count)));
        f.flush(df);
        f.close(df);
    }
    f.close(jf);
    drop_journal(s, base);
}

}  // namespace dbfile
