#include "dbfile/journal.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "dbfile/dbfiles.h"
#include "dbfile/records.h"
#include "platform/basic_error.h"
#include "platform/dosfiles.h"

namespace dbfile {
namespace {

constexpr char MAGIC[] = "ZKJNL003";
constexpr char ANEW[] = "ZKJNR001";   // a delete written anew
constexpr int JSLOT = BLOCK_RECORDS * RECSLOT;
constexpr int HEADER = 64;   // magic, record, count, length, name, two sums of the database, sum
constexpr size_t SUMMED = HEADER - 8;   // the header that the last sum covers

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

// The record count in slot 3 of the definition file.
float stored_count(DosFiles& f, const std::string& indfile) { return DefinitionBytes(f, indfile).number(3); }

uint64_t sum_of(std::string_view bytes) {
    Sum s;
    s.add(bytes);
    return s.value();
}

// The sum of record k of a data file; nullopt when there is no such file.
std::optional<uint64_t> record_sum(DosFiles& f, const std::string& file, long k) {
    const int fno = f.open_existing(file, RECSLOT);
    if (fno < 0) return std::nullopt;
    std::string rec;
    try {
        rec = f.get(fno, k, RECSLOT);
    } catch (BasicError&) {
        f.close(fno);
        throw;
    }
    f.close(fno);
    return sum_of(rec);
}

// What the journal says of the database it belongs to, as a copy from another
// database cannot match: its name, a sum of its definition file but for the count
// (which the delete lowers), and a sum of record `count` of the data file, which
// the move never writes. 24 bytes.
std::string identity(DosFiles& f, const std::string& base, long count) {
    std::string name = base;
    name.resize(8, ' ');
    std::string def = f.read_all(base + ".IND").value_or("");
    if (def.size() > 2 * DEFSLOT) def.replace(2 * DEFSLOT, std::min<size_t>(4, def.size() - 2 * DEFSLOT), 4, '\0');
    const std::optional<uint64_t> last = record_sum(f, base + ".BDD", count);
    if (!last) RAISE(err::FILE_NOT_FOUND);
    return name + le64(sum_of(def)) + le64(*last);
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
    uint64_t length = 0;   // of the packed records; of a delete written anew, the sum of its record k
    std::string id;        // identity()
    bool anew = false;
};

// The journal's header when the journal is whole: its values make sense, the file
// is as long as they say and the sum is right.
bool whole(DosFiles& f, int jf, Header& h) {
    const std::string head = f.get(jf, 1, HEADER);
    const bool anew = head.compare(0, 8, ANEW, 8) == 0;
    if (!anew && head.compare(0, 8, MAGIC, 8) != 0) return false;
    const uint64_t k = le64(head, 8), count = le64(head, 16);
    if (k < 1 || k >= count || count > static_cast<uint64_t>(MAXRECORDS)) return false;
    h = {static_cast<long>(k), static_cast<long>(count), le64(head, 24), head.substr(32, 24), anew};
    if (anew) return f.length(jf) == HEADER && le64(head, SUMMED) == sum_of(std::string_view(head).substr(0, SUMMED));
    // Exactly as long as it says: neither cut short nor padded.
    if (h.length > static_cast<uint64_t>(count) * PACKED_MAX ||
        static_cast<uint64_t>(f.length(jf)) != JSLOT + h.length)
        return false;
    Sum sum;   // the packed records, then the header's values
    Stream in(f, jf, h.length);
    for (std::string piece = in.next(); !piece.empty(); piece = in.next()) sum.add(piece);
    sum.add(std::string_view(head).substr(0, SUMMED));
    return le64(head, SUMMED) == sum.value();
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


}  // namespace

std::string journal_name(const std::string& base) { return base + ".JNL"; }
std::string temp_journal_name(const std::string& base) { return base + ".JNT"; }

void write_journal(DosFiles& f, const std::string& base, long k, long count) {
    const std::string jnl = journal_name(base), temp = temp_journal_name(base);
    f.remove(temp);   // an older file would keep its bytes behind these
    const std::string id = identity(f, base, count);
    const int jf = f.open(temp, JSLOT);
    const int df = f.open(base + ".BDD", JSLOT);
    // A data file that cannot be written (read-only, immutable) refuses the delete
    // before the journal holds anything: an empty journal is dropped unused.
    if (const int refused = f.write_refusal(df)) RAISE(refused);
    // The records it keeps are read by whoever may read the data file, no one else.
    f.set_mode(jf, f.mode(df) & 0777);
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
                             le64(static_cast<uint64_t>(count)) + le64(length) + id;
    sum.add(head);
    // The header last: a journal cut short has none, or a sum that fails.
    f.put(jf, 1, head + le64(sum.value()));
    f.flush(jf);
    f.close(df);
    f.close(jf);
    // Whole and on the device: only now is it the journal, and may records move.
    f.replace(temp, jnl);
}

void drop_journal(DosFiles& f, const std::string& base) {
    f.remove(journal_name(base));
    f.sync_folder();
}

std::string new_data_name(const std::string& base) { return base + ".$$D"; }

void write_anew_journal(DosFiles& f, const std::string& base, long k, long count) {
    const std::string jnl = journal_name(base), temp = temp_journal_name(base), data = new_data_name(base);
    f.remove(temp);
    const std::string id = identity(f, base, count);
    const int df = f.open_existing(data, RECSLOT);
    if (df < 0) RAISE(err::FILE_NOT_FOUND);
    std::string rec;
    int jf = -1;
    try {
        rec = f.get(df, k, RECSLOT);
        jf = f.open(temp, HEADER);
        f.set_mode(jf, f.mode(df) & 0777);
    } catch (BasicError&) {
        f.close(df);
        throw;
    }
    f.close(df);
    std::string head = std::string(ANEW, 8) + le64(static_cast<uint64_t>(k)) + le64(static_cast<uint64_t>(count)) +
                       le64(sum_of(rec)) + id;
    head += le64(sum_of(head));
    f.put(jf, 1, head);
    f.flush(jf);
    f.close(jf);
    f.replace(temp, jnl);
}

void finish_anew(DosFiles& f, const std::string& base, long count) {
    const std::string data = new_data_name(base);
    if (f.exists(data)) f.replace(data, base + ".BDD");
    write_count(f, base + ".IND", static_cast<float>(count - 1));
    drop_journal(f, base);
}

uint64_t journal_estimate(DosFiles& f, int data, long k, long count) {
    const Blocks b = blocks(k, count);
    constexpr long SAMPLES = 16;
    const long step = std::max<long>(1, (b.last - b.first + 1) / SAMPLES);
    uint64_t packed = 0, records = 0;
    std::string image;
    for (long i = b.first; i <= b.last; i += step) {
        f.get_into(data, i + 1, image_bytes(i, count), image);
        for (size_t r = 0; r < image.size(); r += RECSLOT) {
            for (int n = 0; n < MAXFIELDS; ++n) {
                const std::string_view field(image.data() + r + static_cast<size_t>(n) * FIELDLEN, FIELDLEN);
                packed += 1 + rtrim_view(field, field.back() == '\0' ? '\0' : ' ').size();
            }
            ++records;
        }
    }
    const uint64_t all = static_cast<uint64_t>(count - 1 - b.first * BLOCK_RECORDS);
    return records ? packed * all / records : 0;
}

namespace {

std::string base_of(const std::string& indfile) { return indfile.substr(0, indfile.rfind('.')); }

// The journals of base kept aside before: NAME.J01 .. NAME.J99, whatever they are.
std::vector<std::string> kept_among(const std::vector<std::string>& entries, const std::string& base) {
    std::vector<std::string> out;
    for (const std::string& e : entries) {
        const std::string ext = e.substr(e.rfind('.') + 1);
        if (ext.size() == 3 && ext[0] == 'J' && std::isdigit(static_cast<unsigned char>(ext[1])) &&
            std::isdigit(static_cast<unsigned char>(ext[2])) && ext != "J00" && e == base + "." + ext)
            out.push_back(e);
    }
    return out;
}

// The journal's verdict, nothing changed.
JournalState judge(DosFiles& f, const std::string& indfile, Header& h) {
    const std::string base = base_of(indfile), jnl = journal_name(base);
    if (!f.exists(jnl)) return JournalState::UNUSABLE;   // there, but no plain file that opens
    const int jf = f.open_existing(jnl, JSLOT);
    if (jf < 0) return JournalState::UNUSABLE;
    bool ok = false;
    try {
        ok = whole(f, jf, h);
    } catch (BasicError& e) {
        f.close(jf);
        if (e.code != DAMAGED) throw;
        return JournalState::UNUSABLE;
    }
    f.close(jf);
    if (!ok) return JournalState::UNUSABLE;
    try {
        const float now = stored_count(f, indfile);
        const auto data = data_records(f, base + ".BDD");
        // The record the move never writes must be there to tell whose it is.
        if (!data || *data < h.count) return JournalState::UNUSABLE;
        if (identity(f, base, h.count) != h.id) return JournalState::UNUSABLE;
        if (h.anew) {
            // The new data under its own name, or already under the data file's.
            const std::string data = new_data_name(base);
            const bool waiting = f.exists(data);
            if (record_sum(f, waiting ? data : base + ".BDD", h.k) != h.length) return JournalState::UNUSABLE;
            if (now == static_cast<float>(h.count)) return JournalState::FINISH;
            if (now == static_cast<float>(h.count - 1) && !waiting) return JournalState::FINISHED;
            return JournalState::UNUSABLE;
        }
        // The count still the old one: the move may have begun, so it is undone. One
        // lower: the delete finished.
        if (now == static_cast<float>(h.count)) return JournalState::UNDO;
        if (now == static_cast<float>(h.count - 1)) return JournalState::FINISHED;
    } catch (BasicError& e) {   // a definition that makes no sense tells no count
        if (e.code != DAMAGED && e.code != 53) throw;
    }
    return JournalState::UNUSABLE;
}

}  // namespace

JournalFound look_at_journal(DosFiles& f, const std::string& indfile, bool apply) {
    const std::string base = base_of(indfile), jnl = journal_name(base), temp = temp_journal_name(base);
    JournalFound out;
    if (!f.exists(indfile)) return out;   // no database: nobody's journal to judge
    const std::vector<std::string> entries = f.entries_like(base + ".J??");
    out.kept = kept_among(entries, base);
    const bool there = std::find(entries.begin(), entries.end(), jnl) != entries.end();
    const bool started = std::find(entries.begin(), entries.end(), temp) != entries.end();
    if (started) {
        out.state = JournalState::NOT_STARTED;
        if (apply) {   // never relied on: nothing moved before it took the journal's name
            f.remove(temp);
            f.sync_folder();
        }
    }
    // A new data file that no whole journal relies on is a leftover.
    auto drop_new_data = [&] {
        if (apply && out.state != JournalState::FINISH && f.exists(new_data_name(base))) f.remove(new_data_name(base));
    };
    if (!there) {
        drop_new_data();
        return out;
    }
    Header h;
    out.state = judge(f, indfile, h);
    if (out.state == JournalState::UNUSABLE) {
        // Kept aside under the first free name, never removed: the user decides.
        for (int n = 1; n <= 99; ++n) {
            const std::string to = base + ".J" + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
            if (std::find(out.kept.begin(), out.kept.end(), to) != out.kept.end()) continue;
            if (!f.rename_new(jnl, to)) continue;
            out.set_aside = to;
            out.kept.push_back(to);
            std::sort(out.kept.begin(), out.kept.end());
            break;
        }
        if (out.set_aside.empty()) RAISE(DAMAGED);   // no name left to keep it under
        drop_new_data();
        return out;
    }
    if (!apply) return out;
    if (out.state == JournalState::FINISH) {
        finish_anew(f, base, h.count);
        return out;
    }
    if (out.state == JournalState::UNDO) {
        const int jf = f.open(jnl, JSLOT);
        const int df = f.open(base + ".BDD", JSLOT);
        restore(f, jf, df, h);
        f.close(df);
        f.close(jf);
    }
    drop_journal(f, base);
    drop_new_data();
    return out;
}

std::vector<std::string> recover(DosFiles& f, const std::string& indfile) {
    return look_at_journal(f, indfile, true).kept;
}

}  // namespace dbfile
