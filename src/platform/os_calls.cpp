#include "platform/os_calls.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace os {
namespace {

int openat2_call([[maybe_unused]] int dirfd, [[maybe_unused]] const char* path, [[maybe_unused]] open_how* how,
                 [[maybe_unused]] size_t size) {
#ifdef SYS_openat2
    return static_cast<int>(::syscall(SYS_openat2, dirfd, path, how, size));
#else
    errno = ENOSYS;
    return -1;
#endif
}

int setlk_call(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl);
}

constexpr Table REAL{
    .op = [](void*, Op, bool) { return 0; },
    .scan = [](void*) { return 0; },
    .lock_try = [](void*) { return 0; },
    .names_hold = [](void*) { return true; },
    .open = [](void*, const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    .openat = [](void*, int dirfd, const char* path, int flags, mode_t mode) {
        return ::openat(dirfd, path, flags, mode);
    },
    .openat2 = [](void*, int dirfd, const char* path, open_how* how, size_t size) {
        return openat2_call(dirfd, path, how, size);
    },
    .close = [](void*, int fd) { return ::close(fd); },
    .read = [](void*, int fd, void* buf, size_t n) { return ::read(fd, buf, n); },
    .pread = [](void*, int fd, void* buf, size_t n, off_t off) { return ::pread(fd, buf, n, off); },
    .pwrite = [](void*, int fd, const void* buf, size_t n, off_t off) { return ::pwrite(fd, buf, n, off); },
    .fstat = [](void*, int fd, struct stat* st) { return ::fstat(fd, st); },
    .fstatat = [](void*, int dirfd, const char* path, struct stat* st, int flags) {
        return ::fstatat(dirfd, path, st, flags);
    },
    .readlinkat = [](void*, int dirfd, const char* path, char* buf, size_t n) {
        return ::readlinkat(dirfd, path, buf, n);
    },
    .ftruncate = [](void*, int fd, off_t length) { return ::ftruncate(fd, length); },
    .fdatasync = [](void*, int fd) { return ::fdatasync(fd); },
    .fsync = [](void*, int fd) { return ::fsync(fd); },
    .fchmod = [](void*, int fd, mode_t mode) { return ::fchmod(fd, mode); },
    .fchown = [](void*, int fd, uid_t uid, gid_t gid) { return ::fchown(fd, uid, gid); },
    .copy_file_range = [](void*, int in, off_t* in_at, int out, off_t* out_at, size_t n) {
        return ::copy_file_range(in, in_at, out, out_at, n, 0);
    },
    .sync_file_range = [](void*, int fd, off_t at, off_t n, unsigned flags) {
        return ::sync_file_range(fd, at, n, flags);
    },
    .unlinkat = [](void*, int dirfd, const char* path, int flags) { return ::unlinkat(dirfd, path, flags); },
    .renameat = [](void*, int olddir, const char* from, int newdir, const char* to) {
        return ::renameat(olddir, from, newdir, to);
    },
    .renameat2 = [](void*, int olddir, const char* from, int newdir, const char* to, unsigned flags) {
        return ::renameat2(olddir, from, newdir, to, flags);
    },
    .setlk = [](void*, int fd, short type) { return setlk_call(fd, type); },
    .fdopendir = [](void*, int fd) { return ::fdopendir(fd); },
    .readdir = [](void*, DIR* d) { return ::readdir(d); },
    .closedir = [](void*, DIR* d) { return ::closedir(d); },
    .now = [](void*) { return Clock::now(); },
    .pause = [](void*, int ms) { ::poll(nullptr, 0, ms); },
};

}  // namespace

const Table& real_table() { return REAL; }

}  // namespace os
