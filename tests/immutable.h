#pragma once
// The immutable flag (chattr +i) of a file, on or off; false where the file system
// or the user's rights do not allow it.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <vector>

inline bool set_immutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// The files made immutable for as long as it lives, and writable again however the
// test ends (so that its folder can go); held() false when the file system would
// not have it.
class Immutable {
public:
    explicit Immutable(std::vector<std::string> paths) : paths_(std::move(paths)) {
        for (const std::string& p : paths_) held_ = set_immutable(p, true) && held_;
    }
    ~Immutable() { release(); }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool held() const { return held_; }
    void release() {
        for (const std::string& p : paths_) set_immutable(p, false);
    }

private:
    std::vector<std::string> paths_;
    bool held_ = true;
};
