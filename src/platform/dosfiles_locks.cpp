#include "platform/dosfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/basic_error.h"
#include "platform/dosname.h"
#include "platform/folder.h"

// Locks between programs that share the folder.
//
// Open-file-description locks: the kernel drops them with the last descriptor of
// the description, so a program that crashes or is killed leaves no stale lock,
// and closing another descriptor of the same file (close_all) keeps them. They
// conflict between two descriptions even inside one process, which is why this
// program keeps the descriptor of each lock it holds and asks it first.

namespace {
bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
}  // namespace

// A name that DOS refuses is no file at all.
std::optional<std::string> DosFiles::lock_key_(const std::string& name) {
    auto dos = dosname::parse(dosname::until_nul(name), false);
    if (!dos) return std::nullopt;
    return dos->full();
}

// The lock this program holds on the file now under the name: found by the file,
// so that a file locked under another name and then renamed to this one is held
// under this name from now on.
bool DosFiles::held_(const std::string& name, const std::string& key) {
    std::string entry;
    struct stat now {};
    const int r = on_entry_(name, true, entry,
                            [&](const std::string& e) { return folder::stat_inside(os_, folder_now_().fd(), e, now); });
    if (entry.empty()) return false;
    if (r != 0) {
        folder_failed_();
        return false;
    }
    for (auto it = locks_.begin(); it != locks_.end(); ++it) {
        struct stat held {};
        if (os_.fstat(it->second.fd, &held) != 0 || !same_file(now, held)) continue;
        if (it->first != key) {
            const Held h = it->second;
            locks_.erase(it);
            unlock(key);   // the lock of a file that is no longer under this name
            locks_[key] = h;
        }
        return true;
    }
    return false;
}

bool DosFiles::holds(const std::string& name) {
    const auto key = lock_key_(name);
    return key && held_(name, *key);
}

namespace {
// A descriptor that cannot write because the file or the media will not let it.
bool cannot_write(int err) { return err == EACCES || err == EPERM || err == EROFS; }
}  // namespace

bool DosFiles::lock(const std::string& name, int wait_ms, bool* held_before, bool shared) {
    const auto key = lock_key_(name);
    if (!key) RAISE(err::FILE_NOT_FOUND);
    bool held = held_(name, *key);
    if (held && !shared) {
        // Held shared: an exclusive lock is taken afresh, unless the file allows no more.
        const Held& h = locks_.at(*key);
        if (h.shared && !h.forced) held = false;
        if (h.shared && !held) {
            os_.close(h.fd);
            locks_.erase(*key);
        }
    }
    if (held_before) *held_before = held;
    if (held) return true;
    unlock(name);   // the lock of a file that is no longer under this name
    const auto deadline = os_.now() + std::chrono::milliseconds(std::max(wait_ms, 0));
    int pause_ms = 1;
    // A file replaced between the open and the lock is locked in vain: the lock is
    // taken again on the file now there, a few times at most.
    for (int replaced = 0; replaced < 8;) {
        std::string entry;
        bool forced = false;
        struct stat opened {};
        int fd = on_entry_(name, true, entry, [&](const std::string& e) {
            if (const int err = os_.lock_try()) RAISE(error_number(err));
            // An exclusive lock wants write access; a file that gives none is
            // locked with what it allows, shared, and its writes are refused later.
            if (shared) return open_entry_(e, O_RDONLY, &opened);
            int got = open_entry_(e, O_RDWR, &opened);
            if (got < 0 && cannot_write(errno)) {
                const int err = errno;
                got = open_entry_(e, O_RDONLY, &opened);
                forced = got >= 0;
                if (got < 0 && errno == EACCES) errno = err;
            }
            return got;
        });
        if (entry.empty()) RAISE(err::FILE_NOT_FOUND);
        if (fd < 0) {
            folder_failed_();
            RAISE(error_number(errno));
        }
        const bool reading = shared || forced;   // the descriptor is a read-only one
        if (os_.setlk(fd, reading ? F_RDLCK : F_WRLCK) != 0) {
            const int err = errno;
            os_.close(fd);
            if (err != EAGAIN && err != EACCES) RAISE(err == EINVAL ? err::FILE_ACCESS : error_number(err));
            const auto now = os_.now();
            if (now >= deadline) return false;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
            os_.pause(static_cast<int>(std::min<long>(pause_ms, left)));
            pause_ms = std::min(pause_ms * 2, 50);
            continue;
        }
        // The descriptor's file is the one the open looked at: the name must still
        // lead to it.
        struct stat now {};
        if (folder::stat_inside(os_, folder_now_().fd(), entry, now) == 0 && same_file(opened, now)) {
            locks_[*key] = Held{fd, reading, forced};
            return true;
        }
        os_.close(fd);
        ++replaced;
    }
    RAISE(err::FILE_ACCESS);
}

bool DosFiles::claim(const std::string& name) {
    op_(os::Op::CLAIM);
    const auto key = lock_key_(name);
    if (!key) RAISE(err::BAD_FILE_NAME);
    if (held_(name, *key)) return true;
    unlock(name);
    for (int replaced = 0; replaced < 8; ++replaced) {
        std::string entry;
        struct stat seen {};
        int fd = on_entry_(name, false, entry, [&](const std::string& e) {
            return open_entry_(e, O_RDWR, &seen);
        });
        if (fd < 0 && errno == ENOENT) {
            fd = open_entry_(entry, O_RDWR | O_CREAT, &seen);
            names_.reset();
        }
        if (fd < 0) {
            folder_failed_();
            RAISE(error_number(errno));
        }
        if (os_.setlk(fd, F_WRLCK) != 0) {
            const int err = errno;
            os_.close(fd);
            if (err == EAGAIN || err == EACCES) return false;
            RAISE(err == EINVAL ? err::FILE_ACCESS : error_number(err));
        }
        // Locked: the file still under the name is this one, else another program
        // removed or replaced it meanwhile and the name is taken afresh.
        struct stat held {}, now {};
        if (os_.fstat(fd, &held) == 0 && folder::stat_inside(os_, folder_now_().fd(), entry, now) == 0 &&
            same_file(held, now)) {
            if (held.st_size != 0 && os_.ftruncate(fd, 0) != 0) {
                const int err = errno;
                os_.close(fd);
                RAISE(error_number(err));
            }
            drop_kept_(&entry);
            locks_[*key] = Held{fd, false, false};
            return true;
        }
        os_.close(fd);
    }
    RAISE(err::FILE_ACCESS);
}

void DosFiles::unlock(const std::string& name) {
    const auto key = lock_key_(name);
    auto it = key ? locks_.find(*key) : locks_.end();
    if (it == locks_.end()) return;
    os_.close(it->second.fd);   // nothing was written through it; closing lets go of the lock
    locks_.erase(it);
}

void DosFiles::unlock_all() {
    for (auto& [name, h] : locks_) os_.close(h.fd);
    locks_.clear();
}
