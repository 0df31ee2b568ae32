#include "dbfile/dbfiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dbfile/journal.h"
#include "dbfile/records.h"
#include "platform/basic_error.h"
#include "platform/bytes.h"
#include "platform/dosfiles.h"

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
    if (t.size() > static_cast<size_t>(MAXTEXT)) RAISE(err::FIELD_OVERFLOW);
    return le16_bytes(static_cast<unsigned>(t.size())) + t;
}

void put_number(DosFiles& f, int fno, long slot, float v) { f.put(fno, slot, number_bytes(v)); }

void put_text(DosFiles& f, int fno, long slot, const std::string& t) {
    f.put(fno, slot, text_bytes(t));
}

std::string make_record(const std::string* fields, int count) {
    std::string rec;
    rec.reserve(RECSLOT);
    for (int k = 0; k < MAXFIELDS; ++k) {
        const size_t n = k < count ? std::min<size_t>(fields[k].size(), FIELDLEN) : 0;
        if (n) rec.append(fields[k], 0, n);
        rec.append(FIELDLEN - n, ' ');
    }
    return rec;
}

bool whole(double v) { return std::isfinite(v) && std::floor(v) == v; }

std::string_view ltrim_view(std::string_view s) {
    const size_t start = s.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

namespace {
// Opening creates a missing file; a definition file that is gone is not found.
int open_existing(DosFiles& f, const std::string& name, int reclen = DEFSLOT) {
    const int fno = f.open_existing(name, reclen);
    if (fno < 0) RAISE(err::FILE_NOT_FOUND);
    return fno;
}

}  // namespace

DefinitionBytes::DefinitionBytes(DosFiles& f, const std::string& indfile) {
    const int fno = open_existing(f, indfile, SPAN);
    held_ = static_cast<long>(f.get_into(fno, 1, SPAN, bytes_));
    f.close(fno);
}

DefinitionBytes::DefinitionBytes(std::string bytes) : bytes_(std::move(bytes)) {
    held_ = static_cast<long>(std::min<size_t>(bytes_.size(), SPAN));
    bytes_.resize(SPAN, '\0');
}

float DefinitionBytes::number(long slot) const {
    inside(slot, 4);
    return number_value(at(slot, 4));
}

std::string DefinitionBytes::text(long slot) const {
    inside(slot, 2);
    const long n = le16(at(slot, 2));
    if (n > MAXTEXT) RAISE(DAMAGED);
    inside(slot, 2 + n);
    return std::string(at(slot, 2 + n).substr(2));
}

void DefinitionBytes::inside(long slot, long nbytes) const {
    if ((slot - 1) * DEFSLOT + nbytes > held_) RAISE(DAMAGED);
}

std::string_view DefinitionBytes::at(long slot, long nbytes) const {
    return std::string_view(bytes_).substr(static_cast<size_t>((slot - 1) * DEFSLOT), static_cast<size_t>(nbytes));
}

Definition read_definition(DosFiles& f, const std::string& indfile, const std::string& bddfile) {
    const DefinitionBytes b(f, indfile);
    const float n = b.number(2);
    const float count = b.number(3);
    if (!whole(n) || n < 1 || n > MAXFIELDS) RAISE(DAMAGED);
    // Beyond 2^24 a single can no longer count one by one.
    if (!whole(count) || count < 0 || count > MAXRECORDS) RAISE(DAMAGED);
    Definition d;
    d.fields = static_cast<int>(n);
    d.records = count;
    for (int k = 4; k <= 4 + d.fields; ++k) d.names.push_back(b.text(k));
    // Each record is on disk before the count that covers it, so a count beyond the
    // data file's records is damage; taken at its word, a delete or an add would
    // write up to the count's slot.
    if (count > 0 && count > data_records(f, bddfile).value_or(0)) RAISE(DAMAGED);
    return d;
}

namespace {
StoredDefinition stored_definition(const DefinitionBytes& b) {
    auto stored = [&](auto get, long slot) -> std::optional<decltype(get(slot))> {
        try {
            return get(slot);
        } catch (BasicError& e) {
            if (e.code != DAMAGED) throw;
            return std::nullopt;
        }
    };
    auto text = [&](long slot) { return b.text(slot); };
    auto number = [&](long slot) { return b.number(slot); };
    StoredDefinition d;
    d.key = stored(text, 1);
    d.fields = stored(number, 2);
    d.records = stored(number, 3);
    d.empty = stored(text, 4);
    const float n = d.fields.value_or(0);
    if (whole(n) && n >= 1 && n <= MAXFIELDS)
        for (int k = 1; k <= static_cast<int>(n); ++k) d.names.push_back(stored(text, 4 + k));
    return d;
}
}  // namespace

StoredDefinition read_stored_definition(DosFiles& f, const std::string& indfile) {
    return stored_definition(DefinitionBytes(f, indfile));
}

std::optional<StoredDefinition> peek_stored_definition(DosFiles& f, const std::string& indfile) {
    std::optional<std::string> bytes = f.peek(indfile, DefinitionBytes::SPAN);
    if (!bytes) return std::nullopt;
    return stored_definition(DefinitionBytes(std::move(*bytes)));
}

// The whole records the data file holds; nullopt when there is none.
std::optional<long> data_records(DosFiles& f, const std::string& bddfile) {
    const int fno = f.open_existing(bddfile, RECSLOT);
    // There but no plain file that opens (a link out of the folder, a folder):
    // not missing, but a file that cannot be used.
    if (fno < 0 && !f.entries_like(bddfile).empty()) RAISE(DAMAGED);
    if (fno < 0) return std::nullopt;
    const long slots = f.length(fno) / RECSLOT;
    f.close(fno);
    return slots;
}

std::optional<long> peek_data_records(DosFiles& f, const std::string& bddfile) {
    const std::optional<long> size = f.size_of(bddfile);
    if (!size) return std::nullopt;
    return *size / RECSLOT;
}

std::string temp_name(const std::string& base) { return base + ".$$$"; }
std::string temp_data_name(const std::string& base) { return base + ".$$B"; }

NewName::NewName(DosFiles& f, const std::string& base) : f_(f), base_(base) {
    before_ = f.holds(temp_name(base));
    claimed_ = before_ || f.claim(temp_name(base));
}

NewName::~NewName() {
    if (!claimed_ || before_) return;
    const std::string temp = temp_name(base_);
    try {
        if (f_.holds(temp)) {   // not put in place: the creation failed
            f_.remove(temp_data_name(base_));
            f_.remove(temp);
        }
    } catch (BasicError&) {   // left behind: the next creation takes it over
    }
    f_.unlock(temp);
}

namespace {
constexpr unsigned PRIVATE = 0600;

// The new definition written into NAME.$$$ (claimed), on the device.
void write_temp(DosFiles& f, const std::string& file, const std::string& temp, const std::string& key,
                const std::vector<std::string>& names, float count) {
    const std::optional<std::string> old = f.read_all(file);
    const int fno = f.open(temp, DEFSLOT);
    // A password is in clear in slot 1: only the owner reads the file.
    if (key != NOKEY) f.set_mode(fno, PRIVATE);
    if (old && !old->empty()) {
        constexpr int CHUNK = 255 * DEFSLOT;
        const int cf = f.open(temp, CHUNK);
        for (size_t at = 0; at < old->size(); at += CHUNK)
            f.put(cf, static_cast<long>(at / CHUNK) + 1, std::string_view(*old).substr(at, CHUNK));
        f.close(cf);
    }
    put_text(f, fno, 1, key);
    put_number(f, fno, 2, static_cast<float>(names.size() - 1));
    put_number(f, fno, 3, count);
    for (size_t k = 0; k < names.size(); ++k) put_text(f, fno, 4 + static_cast<long>(k), names[k]);
    f.flush(fno);
    f.close(fno);
}
}  // namespace

void write_definition(DosFiles& f, const std::string& file, const std::string& key,
                      const std::vector<std::string>& names) {
    const std::string base = file.substr(0, file.rfind('.'));
    const std::string temp = temp_name(base);
    const NewName claim(f, base);
    if (!claim) RAISE(err::PERMISSION_DENIED);
    // A delete of the old database that a crash cut short is undone (or finished)
    // first, as its choice would: then no journal of it outlives it, and a crash
    // before the new definition is in place leaves the old database whole.
    if (f.exists(file)) recover(f, file);
    write_temp(f, file, temp, key, names, 0);
    if (key != NOKEY) {
        // The old records behind the new count are the password's to guard too (a
        // data file made later takes the definition's permissions, records.h).
        const int df = f.open_existing(base + ".BDD", RECSLOT);
        if (df >= 0) {
            try {
                f.set_mode(df, PRIVATE);
            } catch (BasicError&) {
                f.close(df);
                throw;
            }
            f.close(df);
        }
    }
    f.replace(temp, file);
}

long write_database(DosFiles& f, const std::string& base, const std::vector<std::string>& names,
                    const std::function<bool(std::string&)>& next) {
    const std::string file = base + ".IND", temp = temp_name(base), data = temp_data_name(base);
    if (!f.holds(temp)) RAISE(err::PERMISSION_DENIED);
    f.remove(data);   // a leftover of a creation cut short
    long count = 0;
    {
        RecordWriter w(f, data, 0);
        std::string rec;
        while (next(rec)) {
            w.add(rec);
            ++count;
        }
        w.finish();
    }
    std::vector<std::string> slots = {""};
    slots.insert(slots.end(), names.begin(), names.end());
    write_temp(f, file, temp, NOKEY, slots, static_cast<float>(count));
    // No definition: a journal here belongs to a database that is gone.
    if (f.exists(journal_name(base))) drop_journal(f, base);
    f.replace(data, base + ".BDD");
    f.replace(temp, file);
    return count;
}

std::string read_password(DosFiles& f, const std::string& indfile, std::vector<std::string>* kept) {
    std::vector<std::string> aside = recover(f, indfile);
    if (kept) *kept = std::move(aside);
    return DefinitionBytes(f, indfile).text(1);
}

int open_data(DosFiles& f, const std::string& bddfile, int reclen) {
    const int fno = f.open(bddfile, reclen);
    if (!f.created(fno)) return fno;
    try {
        const int df = f.open_existing(bddfile.substr(0, bddfile.rfind('.')) + ".IND", DEFSLOT);
        if (df >= 0) {
            const unsigned mode = f.mode(df);
            f.close(df);
            f.set_mode(fno, mode & 0777);
        }
    } catch (BasicError&) {
        f.close(fno);
        throw;
    }
    return fno;
}

void write_count(DosFiles& f, const std::string& indfile, float count) {
    const int fno = open_existing(f, indfile);
    put_number(f, fno, 3, count);
    f.flush(fno);
    f.close(fno);
}

}  // namespace dbfile
