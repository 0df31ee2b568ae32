/*
 * Holds records in a buffered temporary file: put appends them, rewind turns from writing to
 * reading, and get returns them in the same order. count_ tells get where to stop, so an end of
 * file before that is an error.
 */
#include "shell/cli/spool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/basic_error.h"
#include "platform/dosfiles.h"

namespace cli {

namespace {
// An early end of file may leave errno at 0; EIO is then the cause.
[[noreturn]] void fail() { RAISE(DosFiles::error_number(errno ? errno : EIO)); }
}  // namespace

std::string Spool::folder() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

Spool::Spool(size_t fields) : fields_(fields) {
    std::string path = folder() + "/zorante-import.XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0) fail();
    ::unlink(path.c_str());
    f_ = ::fdopen(fd, "w+b");
    if (!f_) {
        // close may change errno, and fail needs the one from fdopen.
        const int err = errno;
        ::close(fd);
        errno = err;
        fail();
    }
    std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
}

Spool::~Spool() {
    if (f_) std::fclose(f_);
}

// Each field as one byte, its length, and its characters.
void Spool::put(const std::vector<std::string>& fields) {
    for (size_t k = 0; k < fields_; ++k) {
        const std::string& v = fields[k];
        // One byte can tell lengths up to 255. "SOL" goes out as 3, S, O, L; an empty field as a
        // single 0.
        if (std::fputc(static_cast<int>(v.size()), f_) == EOF) fail();
        if (!v.empty() && std::fwrite(v.data(), 1, v.size(), f_) != v.size()) fail();
    }
    ++count_;
}

void Spool::rewind() {
    // Keeps an older error from being reported by a later fail.
    errno = 0;
    if (std::fflush(f_) != 0 || std::fseek(f_, 0, SEEK_SET) != 0) fail();
    read_ = 0;
}

bool Spool::get(std::vector<std::string>& fields) {
    if (read_ == count_) return false;
    fields.resize(fields_);
    for (size_t k = 0; k < fields_; ++k) {
        const int n = std::fgetc(f_);
        if (n == EOF) fail();
        fields[k].resize(static_cast<size_t>(n));
        if (n > 0 && std::fread(fields[k].data(), 1, static_cast<size_t>(n), f_) != static_cast<size_t>(n)) fail();
    }
    ++read_;
    return true;
}

}  // namespace cli
