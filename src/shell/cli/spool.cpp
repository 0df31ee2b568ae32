/*
 * Packs records into a nameless temporary file and gives them back in the order they came. The
 * calls go in phases: put for each record, then rewind, then get until it returns false, which is
 * when read_ reaches count_. The rewind between is required, as a C stream may not pass from
 * writing to reading without a flush or a seek.
 */
#include "shell/cli/spool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/basic_error.h"
#include "platform/dosfiles.h"

namespace cli {

namespace {
constexpr size_t FIELD = 40, RECORD = 560;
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
        // close can change errno, which fail() reads for the cause.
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
void Spool::put(const char* record) {
    for (size_t k = 0; k < fields_; ++k) {
        const char* v = record + k * FIELD;
        // "ANA" and 37 blanks become the byte 3 and three characters; a blank field is the byte 0
        // alone.
        size_t n = FIELD;
        while (n > 0 && v[n - 1] == ' ') --n;
        if (std::fputc(static_cast<int>(n), f_) == EOF) fail();
        if (n && std::fwrite(v, 1, n, f_) != n) fail();
    }
    ++count_;
}

void Spool::rewind() {
    errno = 0;
    if (std::fflush(f_) != 0 || std::fseek(f_, 0, SEEK_SET) != 0) fail();
    read_ = 0;
}

bool Spool::get(std::string& record) {
    if (read_ == count_) return false;
    record.assign(RECORD, ' ');
    for (size_t k = 0; k < fields_; ++k) {
        const int n = std::fgetc(f_);
        // A length above 40 would read into the next field's place, or past the record's end.
        if (n == EOF || n > static_cast<int>(FIELD)) fail();
        if (n > 0 && std::fread(record.data() + k * FIELD, 1, static_cast<size_t>(n), f_) != static_cast<size_t>(n)) fail();
    }
    ++read_;
    return true;
}

}  // namespace cli
