/*
 * Passes the command line's calls on to the dbfile functions and DosFiles, and turns their results
 * into the Store's own types. Impl holds the one DosFiles that all calls share through files(),
 * and the names claimed for new databases; Reader and Appender each wrap a dbfile object working
 * on that same DosFiles. A new database takes claim, then create; an append takes add or next for
 * each record, then finish, and set_count last, so that the count never covers records not yet
 * written.
 */
#include "shell/cli/store.h"

#include <map>

#include "dbfile/dbfiles.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"
#include "platform/basic_error.h"
#include "platform/dosfiles.h"
#include "platform/dosname.h"

namespace cli {

// The header states these limits itself, so that its users need no dbfile header; a limit changed
// on one side only stops the build.
static_assert(FIELDLEN == dbfile::FIELDLEN && MAXFIELDS == dbfile::MAXFIELDS &&
              MAXRECORDS == static_cast<long>(dbfile::MAXRECORDS));
// journal_of casts one enumeration to the other by number, so both must keep the same order.
static_assert(static_cast<int>(Store::Journal::State::UNUSABLE) == static_cast<int>(dbfile::JournalState::UNUSABLE) &&
              static_cast<int>(Store::Journal::State::NOT_STARTED) == static_cast<int>(dbfile::JournalState::NOT_STARTED) &&
              static_cast<int>(Store::Journal::State::FINISH) == static_cast<int>(dbfile::JournalState::FINISH));

struct Store::Impl {
    Impl(const std::string& dir, os::Calls calls) : files(dir, calls) {}
    DosFiles files;
    std::map<std::string, std::unique_ptr<dbfile::NewName>> claims;   // before files goes
};

bool Definition::has_key() const { return key != dbfile::NOKEY; }

Store::Store(const std::string& dir, os::Calls calls) : impl_(std::make_unique<Impl>(dir, calls)) {}
// Defined here because unique_ptr can delete an Impl only where the type is complete.
Store::~Store() = default;
DosFiles& Store::files() { return impl_->files; }

// Any dot is refused, so "DATOS.IND" is no database name though it may be a good file name. The
// result is the base as parse gives it, not the text as typed.
std::optional<std::string> Store::base_name(std::string_view cp) {
    if (cp.find('.') != std::string_view::npos) return std::nullopt;
    const auto n = dosname::parse(cp, false);
    if (!n || cp.find('\0') != std::string_view::npos) return std::nullopt;
    return n->base;
}

std::string Store::journal(const std::string& base) { return dbfile::journal_name(base); }
std::string Store::temporary(const std::string& base) { return dbfile::temp_name(base); }
std::string Store::temporary_data(const std::string& base) { return dbfile::temp_data_name(base); }
std::string Store::new_data(const std::string& base) { return dbfile::new_data_name(base); }

std::vector<std::string> Store::bases() {
    DosFiles& f = files();
    std::vector<std::string> out;
    // Cuts at the last dot: "DATOS.IND" gives "DATOS".
    for (const std::string& name : f.files_like("*.IND")) out.push_back(name.substr(0, name.rfind('.')));
    return out;
}

bool Store::exists(const std::string& file) { return files().exists(file); }

void Store::remove(const std::string& file) { files().remove(file); }

// The lock is on the definition file, and unlock must name the same one; the data file is not
// locked here.
bool Store::lock(const std::string& base, bool shared) { return files().lock(ind(base), 0, nullptr, shared); }
void Store::unlock(const std::string& base) { files().unlock(ind(base)); }

Definition Store::open(const std::string& base) {
    Definition d;
    d.key = dbfile::read_password(files(), ind(base), &d.kept);
    const dbfile::Definition def = dbfile::read_definition(files(), ind(base), bdd(base));
    d.records = static_cast<long>(def.records);
    // The names of dbfile count from 1, so element 0 is passed over: a vector of four elements
    // gives three names.
    d.names.assign(def.names.begin() + 1, def.names.end());
    return d;
}

Store::Journal Store::journal_of(const std::string& base) {
    const dbfile::JournalFound j = dbfile::look_at_journal(files(), ind(base), false);
    return {static_cast<Journal::State>(j.state), j.set_aside, j.kept};
}

std::string Store::temporary_journal(const std::string& base) { return dbfile::temp_journal_name(base); }

namespace {
Store::Stored as_stored(dbfile::StoredDefinition d) {
    // Of the text before the names only its presence is kept, as empty_text.
    return {std::move(d.key), d.fields, d.records, d.empty.has_value(), std::move(d.names)};
}
}  // namespace

Store::Stored Store::stored(const std::string& base) {
    return as_stored(dbfile::read_stored_definition(files(), ind(base)));
}

std::optional<long> Store::data_records(const std::string& base) {
    return dbfile::data_records(files(), bdd(base));
}

Store::Stored Store::peek_stored(const std::string& base) {
    std::optional<dbfile::StoredDefinition> d = dbfile::peek_stored_definition(files(), ind(base));
    // A missing definition is an error here, while peek_data_records hands on nullopt for a
    // missing data file.
    if (!d) RAISE(err::FILE_NOT_FOUND);
    return as_stored(std::move(*d));
}

std::optional<long> Store::peek_data_records(const std::string& base) {
    return dbfile::peek_data_records(files(), bdd(base));
}

struct Store::Reader::Impl {
    Impl(DosFiles& f, const std::string& name, long count) : reader(f, name, count) {}
    dbfile::RecordReader reader;
};

Store::Reader::Reader(Store& st, const std::string& base, long count) {
    if (count == 0) return;   // opening would make a data file that need not exist yet
    // When the file does not pass as existing but the folder has an entry of that name, the error
    // is one of access and not "not found".
    if (!st.exists(bdd(base))) RAISE(st.files().entries_like(bdd(base)).empty() ? err::FILE_NOT_FOUND : err::FILE_ACCESS);
    impl_ = std::make_unique<Impl>(st.files(), bdd(base), count);
}
Store::Reader::~Reader() = default;
// Not to be called on a Reader made with a count of 0, which has no impl_.
std::string_view Store::Reader::record(long r) { return impl_->reader.record(r); }

bool Store::claim(const std::string& base) {
    // The NewName is the claim: it tests false when the name could not be had and goes at once,
    // else the map keeps it until release or the end of the Store.
    auto c = std::make_unique<dbfile::NewName>(files(), base);
    if (!*c) return false;
    impl_->claims[base] = std::move(c);
    return true;
}

void Store::release(const std::string& base) { impl_->claims.erase(base); }

long Store::create(const std::string& base, const std::vector<std::string>& names,
                   const std::function<bool(std::string& record)>& next) {
    return dbfile::write_database(files(), base, names, next);
}

struct Store::Appender::Impl {
    Impl(DosFiles& f, const std::string& name, long after) : writer(f, name, after) {}
    dbfile::RecordWriter writer;
};
Store::Appender::Appender(Store& st, const std::string& base, long after)
    : impl_(std::make_unique<Impl>(st.files(), bdd(base), after)) {}
Store::Appender::~Appender() = default;
void Store::Appender::add(std::string_view record) { impl_->writer.add(record); }
char* Store::Appender::next() { return impl_->writer.next(); }
void Store::Appender::finish() { impl_->writer.finish(); }
void Store::Appender::undo() { impl_->writer.undo(); }

void Store::set_count(const std::string& base, long count) {
    // A float holds every whole number up to 16777216, which is MAXRECORDS; 16777217 would be
    // stored as 16777216, so the caller must stay within the limit.
    dbfile::write_count(files(), ind(base), static_cast<float>(count));
}

std::string Store::record(const std::vector<std::string>& fields) {
    return dbfile::make_record(fields.data(), static_cast<int>(fields.size()));
}

// Copies the characters out of the view, so the text stays good after the record's buffer is used
// again.
std::string Store::field(std::string_view record, int k) { return std::string(dbfile::field_view(record, k)); }

}  // namespace cli
