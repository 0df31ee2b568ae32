#pragma once
// One folder reached through a descriptor: the names it holds, and its entries
// opened so that nothing outside it can be reached. A symbolic link is followed
// only while it leads to another place inside the folder; one that leads out
// fails with EXDEV, however it is opened (read, written, created, looked at).
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/os_calls.h"

namespace folder {

// The folder, open for as long as this lives; fd() is -1 (error() the errno)
// when it could not be opened.
class Handle {
public:
    Handle(const os::Calls& os, const std::string& dir);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int fd() const { return fd_; }
    int error() const { return err_; }

private:
    os::Calls os_;
    int fd_ = -1;
    int err_ = 0;
};

// Every entry of the folder but "." and ".."; false (errno set) when the folder
// could not be read to its end. types, when given, gets each entry's type as the
// folder tells it (DT_REG, DT_LNK, ...; DT_UNKNOWN where it does not).
bool entries(const os::Calls& os, int dirfd, std::vector<std::string>& out, std::vector<unsigned char>* types = nullptr);

// openat(2) of an entry that never leaves the folder: the kernel's openat2 with
// RESOLVE_BENEATH where it has one, else open_by_links. -1 with errno set.
int open_inside(const os::Calls& os, int dirfd, const std::string& entry, int flags, mode_t mode = 0666);
// The same by hand: the entry opened without following a link, and a link
// followed only while it names another entry of the folder (a plain name, no
// path); any other link is refused.
int open_by_links(const os::Calls& os, int dirfd, const std::string& entry, int flags, mode_t mode = 0666);
// What the entry is once its links inside the folder are followed; -1 with errno
// set (EXDEV: it leads out).
int stat_inside(const os::Calls& os, int dirfd, const std::string& entry, struct stat& st);

}  // namespace folder
