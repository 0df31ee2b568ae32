#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

namespace folder {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel: a longer chain is a loop

#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
// -1 with errno ENOSYS where the kernel (or a sandbox) offers no openat2.
int openat2_beneath(const os::Calls& os, int dirfd, const std::string& entry, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int tries = 0;; ++tries) {
        const int fd = os.openat2(dirfd, entry.c_str(), &how, sizeof how);
        if (fd >= 0) return fd;
        // EAGAIN: a rename raced the lookup; EPERM: a sandbox that refuses
        // system calls it does not know.
        if (errno == EAGAIN && tries < 8) continue;
        if (errno == EPERM || errno == E2BIG) errno = ENOSYS;
        return -1;
    }
}
#else
int openat2_beneath(const os::Calls&, int, const std::string&, int, mode_t) {
    errno = ENOSYS;
    return -1;
}
#endif

// The entry a link names when it is a plain name of this folder; false (errno
// EXDEV) for any other target, or with errno err when the entry is no link.
bool next_link(const os::Calls& os, int dirfd, std::string& entry, int err) {
    char target[256];
    const ssize_t n = os.readlinkat(dirfd, entry.c_str(), target, sizeof target);
    if (n < 0) {
        if (errno == EINVAL) errno = err;
        return false;
    }
    const std::string t(target, static_cast<size_t>(n));
    if (n == static_cast<ssize_t>(sizeof target) || t.empty() || t == "." || t == ".." ||
        t.find('/') != std::string::npos) {
        errno = EXDEV;
        return false;
    }
    entry = t;
    return true;
}

}  // namespace

Handle::Handle(const os::Calls& os, const std::string& dir) : os_(os) {
    fd_ = os_.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) err_ = errno;
}

Handle::~Handle() {
    if (fd_ >= 0) os_.close(fd_);
}

bool entries(const os::Calls& os, int dirfd, std::vector<std::string>& out, std::vector<unsigned char>* types) {
    const int fd = os.openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* d = os.fdopendir(fd);
    if (!d) {
        const int err = errno;
        os.close(fd);
        errno = err;
        return false;
    }
    for (;;) {
        errno = 0;
        dirent* e = os.readdir(d);
        if (!e) break;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        out.emplace_back(e->d_name);
        if (types) types->push_back(e->d_type);
    }
    const int err = errno;
    os.closedir(d);
    errno = err;
    return err == 0;
}

int open_inside(const os::Calls& os, int dirfd, const std::string& entry, int flags, mode_t mode) {
    const int fd = openat2_beneath(os, dirfd, entry, flags, mode);
    if (fd >= 0 || errno != ENOSYS) return fd;
    return open_by_links(os, dirfd, entry, flags, mode);
}

int open_by_links(const os::Calls& os, int dirfd, const std::string& entry, int flags, mode_t mode) {
    std::string name = entry;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        errno = EXDEV;
        return -1;
    }
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        const int fd = os.openat(dirfd, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
        int err = ELOOP;
        if (fd >= 0) {
            // O_PATH opens the link itself rather than refusing it.
            struct stat st {};
            if (!(flags & O_PATH) || (os.fstat(fd, &st) == 0 && !S_ISLNK(st.st_mode))) return fd;
            os.close(fd);
        } else if (errno == ELOOP || (errno == ENOTDIR && (flags & O_DIRECTORY))) {
            err = errno;  // a link refused by O_NOFOLLOW, or no link at all
        } else {
            return -1;
        }
        if (!next_link(os, dirfd, name, err)) return -1;
    }
    errno = ELOOP;
    return -1;
}

int stat_inside(const os::Calls& os, int dirfd, const std::string& entry, struct stat& st) {
    // A plain entry that is no link is looked at where it is, in one call; a link
    // is followed only inside the folder, as an open would follow it.
    const bool plain = !entry.empty() && entry != "." && entry != ".." && entry.find('/') == std::string::npos;
    if (plain && os.fstatat(dirfd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(st.st_mode)) return 0;
    const int fd = open_inside(os, dirfd, entry, O_PATH);
    if (fd < 0) return -1;
    const int r = os.fstat(fd, &st);
    const int err = errno;
    os.close(fd);
    errno = err;
    return r;
}

}  // namespace folder
