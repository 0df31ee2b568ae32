#pragma once
// The system calls and the clock that the DOS files and their locks use, as one
// table of function pointers: the real calls by default, or a layer over them that a
// test installs (to count, fail or cut the file operations) before the files are
// first used. Every entry is handed the layer it belongs to; the real calls have none.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>

struct open_how;

namespace os {

// The operations of the file layer that a layer may count and fail: each begins
// with its step, before it touches anything.
enum class Op { OPEN, GET, PUT, CUT, COPY, FLUSH, LENGTH, REMOVE, REPLACE, RENAME, SYNC, PEEK, SIZE, CLAIM };

using Clock = std::chrono::steady_clock;

struct Table {
    // The file layer's own steps: an errno to fail the step with, else 0.
    int (*op)(void* layer, Op op, bool tearable);   // tearable: a write of more than a page
    int (*scan)(void* layer);                       // each read of the folder's names
    int (*lock_try)(void* layer);                   // each try of a lock, before its open
    // Whether the names read from the folder before may stand for it now; a layer
    // that makes the folder fail says no, so that every call meets the failing folder.
    bool (*names_hold)(void* layer);

    int (*open)(void* layer, const char* path, int flags, mode_t mode);
    int (*openat)(void* layer, int dirfd, const char* path, int flags, mode_t mode);
    // -1 and ENOSYS where the kernel has none.
    int (*openat2)(void* layer, int dirfd, const char* path, open_how* how, size_t size);
    int (*close)(void* layer, int fd);
    ssize_t (*read)(void* layer, int fd, void* buf, size_t n);
    ssize_t (*pread)(void* layer, int fd, void* buf, size_t n, off_t off);
    ssize_t (*pwrite)(void* layer, int fd, const void* buf, size_t n, off_t off);
    int (*fstat)(void* layer, int fd, struct stat* st);
    int (*fstatat)(void* layer, int dirfd, const char* path, struct stat* st, int flags);
    ssize_t (*readlinkat)(void* layer, int dirfd, const char* path, char* buf, size_t n);
    int (*ftruncate)(void* layer, int fd, off_t length);
    int (*fdatasync)(void* layer, int fd);
    int (*fsync)(void* layer, int fd);
    int (*fchmod)(void* layer, int fd, mode_t mode);
    int (*fchown)(void* layer, int fd, uid_t uid, gid_t gid);
    // The kernel's copy between two files (copy_file_range), and its hint to start
    // writing a range to the device (sync_file_range).
    ssize_t (*copy_file_range)(void* layer, int in, off_t* in_at, int out, off_t* out_at, size_t n);
    int (*sync_file_range)(void* layer, int fd, off_t at, off_t n, unsigned flags);
    int (*unlinkat)(void* layer, int dirfd, const char* path, int flags);
    int (*renameat)(void* layer, int olddir, const char* from, int newdir, const char* to);
    int (*renameat2)(void* layer, int olddir, const char* from, int newdir, const char* to, unsigned flags);
    // fcntl F_OFD_SETLK of the whole file: F_RDLCK, F_WRLCK or F_UNLCK.
    int (*setlk)(void* layer, int fd, short type);
    DIR* (*fdopendir)(void* layer, int fd);
    dirent* (*readdir)(void* layer, DIR* d);
    int (*closedir)(void* layer, DIR* d);

    Clock::time_point (*now)(void* layer);
    // Nothing to do for ms milliseconds.
    void (*pause)(void* layer, int ms);
};

// The table of the real calls.
const Table& real_table();

// A table and the layer it acts for, called as the system calls are.
struct Calls {
    const Table* table = &real_table();
    void* layer = nullptr;

    static Calls real() { return {}; }

    int op(Op o, bool tearable) const { return table->op(layer, o, tearable); }
    int scan() const { return table->scan(layer); }
    int lock_try() const { return table->lock_try(layer); }
    bool names_hold() const { return table->names_hold(layer); }

    int open(const char* path, int flags, mode_t mode = 0) const { return table->open(layer, path, flags, mode); }
    int openat(int dirfd, const char* path, int flags, mode_t mode = 0) const {
        return table->openat(layer, dirfd, path, flags, mode);
    }
    int openat2(int dirfd, const char* path, open_how* how, size_t size) const {
        return table->openat2(layer, dirfd, path, how, size);
    }
    int close(int fd) const { return table->close(layer, fd); }
    ssize_t read(int fd, void* buf, size_t n) const { return table->read(layer, fd, buf, n); }
    ssize_t pread(int fd, void* buf, size_t n, off_t off) const { return table->pread(layer, fd, buf, n, off); }
    ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) const {
        return table->pwrite(layer, fd, buf, n, off);
    }
    int fstat(int fd, struct stat* st) const { return table->fstat(layer, fd, st); }
    int fstatat(int dirfd, const char* path, struct stat* st, int flags) const {
        return table->fstatat(layer, dirfd, path, st, flags);
    }
    ssize_t readlinkat(int dirfd, const char* path, char* buf, size_t n) const {
        return table->readlinkat(layer, dirfd, path, buf, n);
    }
    int ftruncate(int fd, off_t length) const { return table->ftruncate(layer, fd, length); }
    int fdatasync(int fd) const { return table->fdatasync(layer, fd); }
    int fsync(int fd) const { return table->fsync(layer, fd); }
    int fchmod(int fd, mode_t mode) const { return table->fchmod(layer, fd, mode); }
    int fchown(int fd, uid_t uid, gid_t gid) const { return table->fchown(layer, fd, uid, gid); }
    ssize_t copy_file_range(int in, off_t* in_at, int out, off_t* out_at, size_t n) const {
        return table->copy_file_range(layer, in, in_at, out, out_at, n);
    }
    int sync_file_range(int fd, off_t at, off_t n, unsigned flags) const {
        return table->sync_file_range(layer, fd, at, n, flags);
    }
    int unlinkat(int dirfd, const char* path, int flags) const { return table->unlinkat(layer, dirfd, path, flags); }
    int renameat(int olddir, const char* from, int newdir, const char* to) const {
        return table->renameat(layer, olddir, from, newdir, to);
    }
    int renameat2(int olddir, const char* from, int newdir, const char* to, unsigned flags) const {
        return table->renameat2(layer, olddir, from, newdir, to, flags);
    }
    int setlk(int fd, short type) const { return table->setlk(layer, fd, type); }
    DIR* fdopendir(int fd) const { return table->fdopendir(layer, fd); }
    dirent* readdir(DIR* d) const { return table->readdir(layer, d); }
    int closedir(DIR* d) const { return table->closedir(layer, d); }
    Clock::time_point now() const { return table->now(layer); }
    void pause(int ms) const { return table->pause(layer, ms); }
};

}  // namespace os
