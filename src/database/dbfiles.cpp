#include "database/dbfiles.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "database/journal.h"
#include "platform/basic_error.h"
#include "screen/basic.h"
#include "state/sys.h"

namespace dbfile {

// x86-64 and the files agree: IEEE single, little-endian, so the bytes of the
// float are the file's bytes.
static_assert(sizeof(float) == 4);
std::string number_bytes(float v) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
}

float number_value(std::string_view four) {
    float v = 0;
    std::memcpy(&v, four.data(), four.size() < 4 ? four.size() : 4);
    return v;
}

std::string text_bytes(const std::string& t) {
    if (t.size() > static_cast<size_t>(MAXTEXT)) RAISE(50);
    std::string b;
    b += static_cast<char>(t.size() & 0xFF);
    b += static_cast<char>((t.size() >> 8) & 0xFF);
    return b + t;
}

namespace {
// A value of nbytes at the start of the slot must lie inside the file.
void must_lie_inside(Sys& s, int fno, long slot, long nbytes) {
    if ((slot - 1) * DEFSLOT + nbytes > s.pc.files.length(fno)) RAISE(DAMAGED);
}
}  // namespace

float get_number(Sys& s, int fno, long slot) {
    must_lie_inside(s, fno, slot, 4);
    return number_value(s.pc.files.get(fno, slot, 4));
}

std::string get_text(Sys& s, int fno, long slot) {
    must_lie_inside(s, fno, slot, 2);
    const std::string head = s.pc.files.get(fno, slot, 2);
    const long n = static_cast<uint8_t>(head[0]) | (static_cast<uint8_t>(head[1]) << 8);
    if (n > MAXTEXT) RAISE(DAMAGED);
    must_lie_inside(s, fno, slot, 2 + n);
    return s.pc.files.get(fno, slot, static_cast<int>(2 + n)).substr(2);
}

void put_number(Sys& s, int fno, long slot, float v) { s.pc.files.put(fno, slot, number_bytes(v)); }

void put_text(Sys& s, int fno, long slot, const std::string& t) {
    s.pc.files.put(fno, slot, text_bytes(t));
}

std::string make_record(const std::string* fields, int count) {
    std::string rec;
    rec.reserve(RECSLOT);
    for (int k = 0; k < MAXFIELDS; ++k) {
        std::string f = k < count ? fields[k].substr(0, FIELDLEN) : std::string();
        f.resize(FIELDLEN, ' ');
        rec += f;
    }
    return rec;
}

std::string field(std::string_view record, int k) {
    return std::string(record.substr(static_cast<size_t>(k - 1) * FIELDLEN, FIELDLEN));
}

std::string label(const std::string& name) {
    const long dashes = 14 - static_cast<long>(name.size());
    return name + STRING(dashes < 0 ? 0 : dashes, '-') + ">";
}

bool whole(double v) { return std::isfinite(v) && std::floor(v) == v; }

std::string num(float v) { return STR(v) + " "; }

namespace {
int open_existing(Sys& s, const std::string& name) {
    // Opening creates a missing file; a definition file that is gone is not found.
    if (!s.pc.files.exists(name)) RAISE(53);
    return s.pc.files.open(name, DEFSLOT);
}

// The whole records the data file holds (0 when it does not exist yet).
long data_slots(Sys& s, const std::string& bddfile) {
    DosFiles& f = s.pc.files;
    if (!f.exists(bddfile)) return 0;
    const int fno = f.open(bddfile, RECSLOT);
    const long slots = f.length(fno) / RECSLOT;
    f.close(fno);
    return slots;
}
}  // namespace

void read_definition(Sys& s) {
    State& st = s.st;
    const int fno = open_existing(s, st.INDFILE);
    const float n = get_number(s, fno, 2);
    const float count = get_number(s, fno, 3);
    if (!whole(n) || n < 1 || n > MAXFIELDS) RAISE(DAMAGED);
    // Beyond 2^24 a single can no longer count one by one.
    if (!whole(count) || count < 0 || count > MAXRECORDS) RAISE(DAMAGED);
    st.NITEMS = n;
    st.NRECORDS = count;
    for (int k = 4; k <= 4 + static_cast<int>(n); ++k) st.LINES(k) = get_text(s, fno, k);
    s.pc.files.close(fno);
    // Each record is on disk before the count that covers it, so a count beyond the
    // data file's records is damage; taken at its word, a delete or an add would
    // write up to the count's slot.
    if (count > 0 && count > data_slots(s, st.BASENAME + ".BDD")) RAISE(DAMAGED);
}

void write_definition(Sys& s, const std::string& file, const std::string& key,
                      const std::vector<std::string>& names) {
    DosFiles& f = s.pc.files;
    const std::string temp = file.substr(0, file.rfind('.')) + ".$$$";
    f.remove(temp);   // a replacement cut short
    const std::optional<std::string> old = f.read_all(file);
    const int fno = f.open(temp, DEFSLOT);
    if (old && !old->empty()) {
        constexpr int CHUNK = 255 * DEFSLOT;
        const int cf = f.open(temp, CHUNK);
        for (size_t at = 0; at < old->size(); at += CHUNK)
            f.put(cf, static_cast<long>(at / CHUNK) + 1, std::string_view(*old).substr(at, CHUNK));
        f.close(cf);
    }
    put_text(s, fno, 1, key);
    put_number(s, fno, 2, static_cast<float>(names.size() - 1));
    put_number(s, fno, 3, 0);
    for (size_t k = 0; k < names.size(); ++k) put_text(s, fno, 4 + static_cast<long>(k), names[k]);
    f.flush(fno);
    f.close(fno);
    f.replace(temp, file);
}

std::string read_password(Sys& s, const std::string& indfile) {
    recover(s, indfile);
    const int fno = open_existing(s, indfile);
    std::string key = get_text(s, fno, 1);
    s.pc.files.close(fno);
    return key;
}

void write_count(Sys& s, float count) {
    const int fno = open_existing(s, s.st.INDFILE);
    put_number(s, fno, 3, count);
    s.pc.files.flush(fno);
    s.pc.files.close(fno);
}

}  // namespace dbfile
