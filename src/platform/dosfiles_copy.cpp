#include "platform/dosfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/basic_error.h"
#include "platform/folder.h"

// Copies between files, and what a file must be for another to take its place.

namespace {

// Pieces of this size are sent to the device while the next is copied, so the
// last flush waits for one piece rather than the whole file.
constexpr uint64_t PIECE = 8u << 20;
constexpr size_t PAGE = 4096;

// By hand, for a file system whose kernel does not copy between its files.
bool copy_by_hand(const os::Calls& os, int in, off_t& from, int out, off_t& to, size_t n, ssize_t& got) {
    static constexpr size_t BUF = 256 * 1024;
    std::vector<char> buf(std::min(n, BUF));
    ssize_t r;
    do {
        r = os.pread(in, buf.data(), buf.size(), from);
    } while (r < 0 && errno == EINTR);
    if (r <= 0) {
        got = r;
        return r == 0;
    }
    size_t done = 0;
    while (done < static_cast<size_t>(r)) {
        const ssize_t w = os.pwrite(out, buf.data() + done, static_cast<size_t>(r) - done, to + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            got = -1;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    from += r;
    to += r;
    got = r;
    return true;
}

// One call's worth: the kernel's copy, else by hand. got: the bytes copied, 0 at
// the source's end, -1 with errno set.
ssize_t copy_some(const os::Calls& os, int in, off_t& from, int out, off_t& to, size_t n, bool& by_hand) {
    if (!by_hand) {
        off_t a = from, b = to;
        const ssize_t r = os.copy_file_range(in, &a, out, &b, n);
        if (r >= 0) {
            from = a;
            to = b;
            return r;
        }
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF)
            return -1;
        by_hand = true;
    }
    ssize_t got = 0;
    copy_by_hand(os, in, from, out, to, n, got);
    return got;
}

}  // namespace

uint64_t DosFiles::copy(int from, uint64_t from_at, int to, uint64_t to_at, uint64_t n) {
    op_(os::Op::COPY, n > PAGE);
    const Open& src = file_(from);
    Open& dst = file_(to);
    if (dst.readonly) RAISE(error_number(dst.readonly));   // nothing written
    if (src.fd < 0) return 0;                             // a file that could not be made: empty
    dst.dirty = true;
    off_t in = static_cast<off_t>(from_at), out = static_cast<off_t>(to_at);
    bool by_hand = false;
    uint64_t done = 0;
    while (done < n) {
        const uint64_t piece = std::min(PIECE - static_cast<uint64_t>(out) % PIECE, n - done);
        const off_t start = out;
        uint64_t in_piece = 0;
        while (in_piece < piece) {
            const ssize_t r = copy_some(os_, src.fd, in, dst.fd, out, piece - in_piece, by_hand);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) RAISE(error_number(errno));
            if (r == 0) break;   // the source ends here
            in_piece += static_cast<uint64_t>(r);
        }
        done += in_piece;
        dst.size_seen = std::max(dst.size_seen, out);
        // Only a hint: a flush still waits for every byte, and says any error.
        if (in_piece) os_.sync_file_range(dst.fd, start, static_cast<off_t>(in_piece), SYNC_FILE_RANGE_WRITE);
        if (in_piece < piece) break;
    }
    return done;
}

bool DosFiles::sole_name(int fileno) {
    const Open& f = file_(fileno);
    if (f.fd < 0) return false;
    struct stat entry {}, open {};
    if (os_.fstatat(folder_now_().fd(), f.entry.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
        os_.fstat(f.fd, &open) != 0)
        return false;
    return S_ISREG(entry.st_mode) && entry.st_nlink == 1 && entry.st_dev == open.st_dev &&
           entry.st_ino == open.st_ino;
}

bool DosFiles::take_owner(int from, int to) {
    const Open& src = file_(from);
    Open& dst = file_(to);
    struct stat was {}, is {};
    if (src.fd < 0 || dst.fd < 0 || os_.fstat(src.fd, &was) != 0 || os_.fstat(dst.fd, &is) != 0) return false;
    bool owned = true;
    if ((was.st_uid != is.st_uid || was.st_gid != is.st_gid) && os_.fchown(dst.fd, was.st_uid, was.st_gid) != 0)
        owned = false;
    // After the owner: a change of owner may take bits away.
    if (os_.fchmod(dst.fd, was.st_mode & 0777) != 0) RAISE(error_number(errno));
    os_.fstat(dst.fd, &dst.st);   // what a kept descriptor is compared with later
    return owned;
}
