#include "platform/bytes.h"
#include "platform/dosfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

#include "platform/basic_error.h"
#include "platform/dosname.h"
#include "platform/folder.h"

namespace {

// Opens a regular file of the directory without ever blocking on a FIFO or device,
// nor leaving the directory through a link; -1 with errno set. An open that could
// wait (a FIFO read-only waits for a writer, a device for its line) is made not to;
// an entry known to be a regular file and opened for writing needs no such care (a
// FIFO opened so never waits). The flag is left on: a regular file's reads and
// writes do not heed it.
int open_regular(const os::Calls& os, int dirfd, const std::string& entry, int flags, bool known_regular,
                 struct stat& st, bool look = true) {
    const bool wary = !known_regular || (flags & O_ACCMODE) == O_RDONLY;
    int fd = folder::open_inside(os, dirfd, entry, flags | O_CLOEXEC | (wary ? O_NONBLOCK : 0), 0666);
    if (fd < 0) return -1;
    st = {};
    if (!look) return fd;
    if (os.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        os.close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// A write a crash could cut between its pages.
constexpr size_t PAGE = 4096;

void put16(std::string& rec, size_t at, unsigned v) { rec.replace(at, 2, le16_bytes(v)); }

}  // namespace

DosFiles::DosFiles(std::string dir, os::Calls calls) : os_(calls), dir_(std::move(dir)) {}

DosFiles::~DosFiles() {
    for (auto& [n, f] : open_) os_.close(f.fd);
    drop_kept_();
    unlock_all();
}

int DosFiles::error_number(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DISK_FULL;  // the disk takes no more of this file
    case ENOENT: return err::FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return err::PERMISSION_DENIED;
    case EMFILE:
    case ENFILE: return err::TOO_MANY_FILES;
    case EIO: return err::DEVICE_IO;
    case ENAMETOOLONG:
    case EINVAL: return err::BAD_FILE_NAME;
    case ENOTDIR: return err::PATH_NOT_FOUND;
    default: return err::FILE_ACCESS;  // EXDEV among them: a link that leads out of the directory
    }
}

void DosFiles::op_(os::Op kind, bool tearable) {
    ++ops_;
    if (const int err = os_.op(kind, tearable)) RAISE(error_number(err));
}

namespace {
// A directory that is not there is a path not found; any other failure keeps
// its own number (an unreadable stick is 57).
int scan_error(int err) { return err == ENOENT ? err::PATH_NOT_FOUND : DosFiles::error_number(err); }
}  // namespace

const folder::Handle& DosFiles::folder_now_() {
    if (!folder_ || folder_->fd() < 0) folder_ = std::make_unique<folder::Handle>(os_, dir_);
    return *folder_;
}

void DosFiles::folder_failed_() {
    const int err = errno;
    folder_ = std::make_unique<folder::Handle>(os_, dir_);
    if (folder_->fd() < 0) RAISE(scan_error(folder_->error()));
    errno = err;
}

std::vector<std::string> DosFiles::scan_(std::vector<unsigned char>* types) {
    const int injected = os_.scan();
    for (;;) {
        // The folder the path names now: another may have taken its place.
        folder_ = std::make_unique<folder::Handle>(os_, dir_);
        const folder::Handle& dir = *folder_;
        int err = injected ? injected : dir.fd() < 0 ? dir.error() : 0;
        std::vector<std::string> names;
        if (!err && !folder::entries(os_, dir.fd(), names, types)) err = errno ? errno : EIO;
        if ((err == EMFILE || err == ENFILE) && !injected && !kept_.empty()) {
            drop_kept_();   // the descriptors kept for later are the first to give up
            if (types) types->clear();
            continue;
        }
        if (err) RAISE(scan_error(err));
        return names;
    }
}

void DosFiles::keep_names_(const std::vector<std::string>& entries,
                           const std::vector<unsigned char>& types) {
    std::unordered_map<std::string, Known> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        auto n = dosname::parse(dosname::from_linux(e), false);
        if (!n) continue;
        const Known k{e, i < types.size() && types[i] == DT_REG};
        auto [it, added] = names.emplace(n->full(), k);
        if (!added && e < it->second.entry) it->second = k;   // "a.ind" and "A.IND": the first
    }
    names_ = std::move(names);
}

// Every open used to scan the folder: with thousands of other files there, that
// was most of the cost of adding a record.
std::string DosFiles::entry_for_(const std::string& name, bool must_exist, bool fresh) {
    auto dos = dosname::parse(dosname::until_nul(name), false);
    if (!dos) RAISE(err::BAD_FILE_NAME);
    entry_cached_ = names_ && !fresh && os_.names_hold();
    if (entry_cached_ && folder_now_().fd() < 0) RAISE(scan_error(folder_->error()));
    entry_key_ = dos->full();
    if (entry_cached_ && !names_->count(entry_key_)) entry_cached_ = false;
    if (!entry_cached_) {
        std::vector<unsigned char> types;
        const std::vector<std::string> entries = scan_(&types);
        keep_names_(entries, types);
    }
    if (auto it = names_->find(entry_key_); it != names_->end()) return it->second.entry;
    if (must_exist) return "";
    return dosname::linux_name(*dos);
}

int DosFiles::on_entry_(const std::string& name, bool must_exist, std::string& entry,
                        const std::function<int(const std::string&)>& f) {
    entry = entry_for_(name, must_exist);
    if (entry.empty()) return -1;
    int r = f(entry);
    if (r < 0 && errno == ENOENT && entry_cached_) {   // gone, or renamed, meanwhile
        entry = entry_for_(name, must_exist, true);
        if (entry.empty()) return -1;
        r = f(entry);
    }
    return r;
}

int DosFiles::open_entry_(const std::string& entry, int flags, struct stat* seen, bool trust_scan) {
    Known* known = nullptr;
    if (names_) {
        auto it = names_->find(entry_key_);
        if (it != names_->end() && it->second.entry == entry) known = &it->second;
    }
    struct stat st {};
    const bool regular = known && known->regular;
    const bool look = !(trust_scan && regular);
    int fd = open_regular(os_, folder_now_().fd(), entry, flags, regular, st, look);
    if (fd < 0 && (errno == EMFILE || errno == ENFILE) && !kept_.empty()) {
        drop_kept_();   // the descriptors kept for later are the first to give up
        fd = open_regular(os_, folder_now_().fd(), entry, flags, regular, st, look);
    }
    if (known && (fd >= 0 || errno == ENXIO || errno == EISDIR)) known->regular = fd >= 0;
    if (fd >= 0 && seen) *seen = st;
    return fd;
}

int DosFiles::add_open_(int fd, int reclen, const std::string& entry, bool created, const struct stat& st,
                        int readonly) {
    int n = 1;
    while (open_.count(n)) ++n;
    Open o{fd, reclen, entry, created};
    o.readonly = readonly;
    o.st = st;
    o.size_seen = st.st_size;
    o.opened_at = ops_;
    open_[n] = o;
    return n;
}

namespace {
// The file or the media will not be written: the file is read, its writes refused.
bool cannot_write(int err) { return err == EACCES || err == EPERM || err == EROFS; }
}  // namespace

int DosFiles::open_file_(const std::string& entry, struct stat& seen, int* readonly) {
    int fd = take_kept_(entry, seen);
    if (fd >= 0) return fd;
    fd = open_entry_(entry, O_RDWR, &seen);
    if (fd < 0 && readonly && cannot_write(errno)) {
        const int err = errno;
        fd = open_entry_(entry, O_RDONLY, &seen);
        if (fd >= 0) *readonly = err;
        else if (errno == EACCES) errno = err;
    }
    return fd;
}

DosFiles::Open& DosFiles::file_(int fileno) {
    auto it = open_.find(fileno);
    if (it == open_.end()) RAISE(err::BAD_FILE_NUMBER);
    return it->second;
}

int DosFiles::open(const std::string& name, int reclen) {
    op_(os::Op::OPEN);
    if (reclen < 1 || reclen > 32767) RAISE(err::ILLEGAL_CALL);
    std::string entry;
    struct stat st {};
    bool created = false;
    int readonly = 0;
    int fd = on_entry_(name, false, entry, [&](const std::string& e) { return open_file_(e, st, &readonly); });
    if (fd < 0 && errno == ENOENT) {
        fd = open_entry_(entry, O_RDWR | O_CREAT, &st);
        created = fd >= 0;
        if (created) names_.reset();   // the next lookup sees it in a fresh scan
        // A folder that takes no new file: no file, read as empty, until a put.
        if (fd < 0 && cannot_write(errno)) return add_open_(-1, reclen, entry, false, {}, errno);
    }
    if (fd < 0) {
        folder_failed_();
        RAISE(error_number(errno));
    }
    return add_open_(fd, reclen, entry, created, st, readonly);
}

int DosFiles::open_existing(const std::string& name, int reclen) {
    auto dos = dosname::parse(dosname::until_nul(name), false);
    if (!dos) return -1;
    std::string entry;
    struct stat st {};
    int readonly = 0;
    const int fd = on_entry_(name, true, entry, [&](const std::string& e) { return open_file_(e, st, &readonly); });
    if (entry.empty()) return -1;
    if (fd < 0) {
        folder_failed_();
        const int err = errno;
        // Not there as a file that opens at all: none, as exists() says.
        if (!exists(name)) return -1;
        op_(os::Op::OPEN);   // an open that exists() lets through, failing
        RAISE(error_number(err));
    }
    // An operation, as open() is, once there is a file to open: a fault then
    // leaves nothing open.
    struct Closer {
        const os::Calls& os;
        int fd;
        ~Closer() {
            if (fd >= 0) os.close(fd);
        }
    } opened{os_, fd};
    op_(os::Op::OPEN);
    if (reclen < 1 || reclen > 32767) RAISE(err::ILLEGAL_CALL);
    opened.fd = -1;
    return add_open_(fd, reclen, entry, false, st, readonly);
}

namespace {
// Byte offset of a slot, or -1 when it has none.
off_t slot_offset(long slot, int reclen, size_t nbytes) {
    if (slot < 1) return -1;
    const auto max = std::numeric_limits<off_t>::max();
    if (static_cast<uint64_t>(slot - 1) > (static_cast<uint64_t>(max) - nbytes) / reclen) return -1;
    return static_cast<off_t>(slot - 1) * reclen;
}
}  // namespace

std::string DosFiles::get(int fileno, long slot, int nbytes) {
    std::string out;
    get_into(fileno, slot, nbytes, out);
    return out;
}

size_t DosFiles::get_into(int fileno, long slot, int nbytes, std::string& out) {
    op_(os::Op::GET);
    Open& f = file_(fileno);
    if (nbytes < 0) RAISE(err::ILLEGAL_CALL);
    if (nbytes > f.reclen) RAISE(err::FIELD_OVERFLOW);
    const off_t off = slot_offset(slot, f.reclen, nbytes);
    if (off < 0) RAISE(err::BAD_RECORD_NUMBER);
    out.resize(static_cast<size_t>(nbytes));
    size_t done = 0;
    while (f.fd >= 0 && done < out.size()) {
        ssize_t r = os_.pread(f.fd, out.data() + done, out.size() - done, off + static_cast<off_t>(done));
        if (r < 0) {
            if (errno == EINTR) continue;
            RAISE(error_number(errno));
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
        // Short at or past the end the file is known to have: that end, without
        // another read to be told so.
        if (off + static_cast<off_t>(done) >= f.size_seen) break;
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), '\0');  // past the end
    return done;
}

void DosFiles::put(int fileno, long slot, std::string_view bytes) {
    op_(os::Op::PUT, bytes.size() > PAGE);
    Open& f = file_(fileno);
    if (bytes.size() > static_cast<size_t>(f.reclen)) RAISE(err::FIELD_OVERFLOW);
    write_(f, slot, bytes);
}

void DosFiles::put_run(int fileno, long slot, std::string_view bytes) {
    op_(os::Op::PUT, bytes.size() > PAGE);
    write_(file_(fileno), slot, bytes);
}

void DosFiles::write_(Open& f, long slot, std::string_view bytes) {
    const off_t off = slot_offset(slot, f.reclen, bytes.size());
    if (off < 0) RAISE(err::BAD_RECORD_NUMBER);
    if (f.readonly) RAISE(error_number(f.readonly));   // read-only media: refused, nothing written
    f.dirty = true;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = os_.pwrite(f.fd, bytes.data() + done, bytes.size() - done, off + static_cast<off_t>(done));
        if (w < 0) {
            if (errno == EINTR) continue;
            RAISE(error_number(errno));
        }
        if (w == 0) RAISE(err::DISK_FULL);
        done += static_cast<size_t>(w);
    }
    f.size_seen = std::max(f.size_seen, off + static_cast<off_t>(done));
}

void DosFiles::cut(int fileno, long slots) {
    op_(os::Op::CUT);
    Open& f = file_(fileno);
    if (slots < 0) RAISE(err::BAD_RECORD_NUMBER);
    if (f.readonly) RAISE(error_number(f.readonly));
    const off_t at = static_cast<off_t>(slots) * f.reclen;
    while (os_.ftruncate(f.fd, at) != 0)
        if (errno != EINTR) RAISE(error_number(errno));
    f.dirty = true;
    f.size_seen = at;
}

void DosFiles::flush(int fileno) {
    op_(os::Op::FLUSH);
    Open& f = file_(fileno);
    if (f.readonly) return;   // nothing was written through it
    if (os_.fdatasync(f.fd) != 0) RAISE(error_number(errno));
    f.dirty = false;
    if (f.created) {
        // A new file's data is safe only once its name is: sync the folder too.
        sync_dir_();
        f.created = false;
    }
}

int DosFiles::write_refusal(int fileno) {
    const Open& f = file_(fileno);
    return f.readonly ? error_number(f.readonly) : 0;
}

long DosFiles::length(int fileno) {
    op_(os::Op::LENGTH);
    Open& f = file_(fileno);
    if (f.fd < 0) return 0;
    // Asked at once after the open: the length its look at the file saw.
    if (ops_ == f.opened_at + 1) return static_cast<long>(f.st.st_size);
    struct stat st {};
    if (os_.fstat(f.fd, &st) != 0) RAISE(error_number(errno));
    return static_cast<long>(st.st_size);
}

void DosFiles::close(int fileno) {
    auto it = open_.find(fileno);
    if (it == open_.end()) return;
    Open f = it->second;
    open_.erase(it);
    let_go_(f);
}

void DosFiles::close_all() {
    int first_error = 0;
    while (!open_.empty()) {
        auto it = open_.begin();
        Open f = it->second;
        open_.erase(it);
        try {
            let_go_(f);
        } catch (BasicError& e) {
            if (!first_error) first_error = e.code;
        }
    }
    if (first_error) RAISE(first_error);
}

bool DosFiles::exists(const std::string& name) {
    auto dos = dosname::parse(dosname::until_nul(name), false);
    if (!dos) return false;
    std::string entry;
    const int fd = on_entry_(name, true, entry, [&](const std::string& e) { return open_entry_(e, O_RDONLY); });
    if (entry.empty()) return false;
    if (fd < 0) {
        folder_failed_();
        return false;
    }
    os_.close(fd);
    return true;
}

int DosFiles::find_first(const std::string& pattern, int attributes) {
    const std::string pat = dosname::until_nul(pattern);
    if (pat.empty()) return -1;
    found_.clear();
    found_pos_ = 0;
    if (pat.find_first_of("/\\:") != std::string::npos) return 3;
    auto dos = dosname::parse(pat, true);
    if (!dos) return 2;
    std::vector<std::pair<std::string, std::string>> hits;  // DOS name, entry
    std::vector<unsigned char> types;
    const std::vector<std::string> entries = scan_(&types);
    keep_names_(entries, types);
    const int dirfd = folder_now_().fd();
    for (const std::string& e : entries) {
        auto name = dosname::parse(dosname::from_linux(e), false);
        if (!name || !dosname::matches(*dos, *name)) continue;
        struct stat st {};
        if (folder::stat_inside(os_, dirfd, e, st) != 0) continue;  // gone, or a link out
        const bool is_dir = S_ISDIR(st.st_mode);
        if (!S_ISREG(st.st_mode) && !(is_dir && (attributes & 0x10))) continue;
        hits.emplace_back(name->full(), e);
    }
    std::sort(hits.begin(), hits.end());
    // "a.ind" and "A.IND" are one name on DOS.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](auto& a, auto& b) { return a.first == b.first; }),
               hits.end());
    for (auto& h : hits) found_.push_back(h.second);
    return find_next() == 0 ? 0 : 2;
}

int DosFiles::find_next() {
    if (found_pos_ >= found_.size()) return 18;
    folder_ = std::make_unique<folder::Handle>(os_, dir_);   // the folder the path names now
    const folder::Handle& dir = *folder_;
    if (dir.fd() < 0) RAISE(scan_error(dir.error()));
    while (found_pos_ < found_.size()) {
        const std::string& entry = found_[found_pos_++];
        struct stat st {};
        if (folder::stat_inside(os_, dir.fd(), entry, st) != 0) continue;  // gone meanwhile
        auto name = dosname::parse(dosname::from_linux(entry), false);
        std::string rec(43, '\0');
        rec[21] = static_cast<char>(S_ISDIR(st.st_mode) ? 0x10 : 0x20);
        struct tm tm {};
        time_t t = st.st_mtime;
        if (::localtime_r(&t, &tm) && tm.tm_year >= 80) {
            put16(rec, 22, static_cast<unsigned>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2));
            put16(rec, 24, static_cast<unsigned>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday));
        }
        const uint64_t size = std::min<uint64_t>(static_cast<uint64_t>(st.st_size), 0xFFFFFFFFu);
        put16(rec, 26, static_cast<unsigned>(size & 0xFFFF));
        put16(rec, 28, static_cast<unsigned>(size >> 16));
        const std::string full = name->full();
        rec.replace(30, full.size(), full);
        dta_ = rec;
        return 0;
    }
    return 18;
}

std::string DosFiles::found_name() const {
    const size_t end = dta_.find('\0', 30);
    return dta_.substr(30, end == std::string::npos ? 12 : end - 30);
}

std::optional<std::string> DosFiles::read_all(const std::string& name) {
    std::string entry;
    const int fd = on_entry_(name, true, entry, [&](const std::string& e) { return open_entry_(e, O_RDONLY); });
    if (entry.empty()) return std::nullopt;
    if (fd < 0) {
        folder_failed_();
        if (errno == ENOENT || errno == EISDIR) return std::nullopt;
        RAISE(error_number(errno));
    }
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t r = os_.read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            os_.close(fd);
            RAISE(error_number(err));
        }
        if (r == 0) break;
        out.append(buf, static_cast<size_t>(r));
    }
    os_.close(fd);
    return out;
}

std::vector<std::string> DosFiles::names_like_(const std::string& pattern, bool files_only) {
    std::vector<std::string> out;
    auto pat = dosname::parse(dosname::until_nul(pattern), true);
    if (!pat) return out;
    std::vector<unsigned char> types;
    const std::vector<std::string> entries = scan_(&types);
    keep_names_(entries, types);
    const int dirfd = folder_now_().fd();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        auto name = dosname::parse(dosname::from_linux(e), false);
        if (!name || !dosname::matches(*pat, *name)) continue;
        const unsigned char type = i < types.size() ? types[i] : static_cast<unsigned char>(DT_UNKNOWN);
        if (files_only && type != DT_REG) {
            struct stat st {};
            if ((type != DT_LNK && type != DT_UNKNOWN) || folder::stat_inside(os_, dirfd, e, st) != 0 ||
                !S_ISREG(st.st_mode))
                continue;   // a folder, a device, gone, or a link out
        }
        out.push_back(name->full());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> DosFiles::entries_like(const std::string& pattern) { return names_like_(pattern, false); }
std::vector<std::string> DosFiles::files_like(const std::string& pattern) { return names_like_(pattern, true); }

std::optional<std::string> DosFiles::peek(const std::string& name, size_t nbytes) {
    op_(os::Op::PEEK);
    std::string entry;
    // A name the folder's scan found as a regular file is not looked at again: what
    // else may have come in its place since fails the read below.
    const int fd = on_entry_(name, true, entry,
                             [&](const std::string& e) { return open_entry_(e, O_RDONLY, nullptr, true); });
    if (entry.empty()) return std::nullopt;
    const auto not_a_file = [](int err) {
        return err == EISDIR || err == ENXIO || err == EXDEV || err == ELOOP || err == ESPIPE;
    };
    if (fd < 0) {
        folder_failed_();
        if (errno == ENOENT) return std::nullopt;
        RAISE(not_a_file(errno) ? err::FILE_ACCESS : error_number(errno));
    }
    os_.setlk(fd, F_RDLCK);   // not had: a writer holds it, and the bytes are read as they stand
    std::string out(nbytes, '\0');
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = os_.pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            const int err = errno;
            os_.close(fd);
            RAISE(not_a_file(err) ? err::FILE_ACCESS : error_number(err));
        }
        got += static_cast<size_t>(r);
        if (r == 0 || got < out.size()) break;   // a short read of a file is its end
    }
    os_.close(fd);   // and with it the lock
    out.resize(got);
    return out;
}

std::optional<long> DosFiles::size_of(const std::string& name) {
    op_(os::Op::SIZE);
    const std::string entry = entry_for_(name, true);
    if (entry.empty()) return std::nullopt;
    struct stat st {};
    if (folder::stat_inside(os_, folder_now_().fd(), entry, st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        folder_failed_();
        RAISE(errno == EXDEV || errno == ELOOP ? err::FILE_ACCESS : error_number(errno));
    }
    if (!S_ISREG(st.st_mode)) RAISE(err::FILE_ACCESS);
    return static_cast<long>(st.st_size);
}

unsigned DosFiles::mode(int fileno) {
    Open& f = file_(fileno);
    struct stat st {};
    if (os_.fstat(f.fd, &st) != 0) RAISE(error_number(errno));
    return st.st_mode & 07777;
}

void DosFiles::set_mode(int fileno, unsigned mode) {
    Open& f = file_(fileno);
    if (os_.fchmod(f.fd, static_cast<mode_t>(mode)) != 0) RAISE(error_number(errno));
    os_.fstat(f.fd, &f.st);   // what a kept descriptor is compared with later
}

void DosFiles::remove(const std::string& name) {
    op_(os::Op::REMOVE);
    std::string entry;
    const int r = on_entry_(name, true, entry, [&](const std::string& e) {
        drop_kept_(&e);
        return os_.unlinkat(folder_now_().fd(), e.c_str(), 0);   // a link goes, not what it points to
    });
    if (entry.empty()) return;
    names_.reset();   // what the folder holds now is for the next scan to say
    if (r != 0) folder_failed_();
    if (r != 0 && errno != ENOENT) RAISE(error_number(errno));
}
