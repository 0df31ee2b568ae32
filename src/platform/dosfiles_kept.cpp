#include "platform/dosfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/basic_error.h"
#include "platform/folder.h"

// Descriptors kept from one open of a name to the next.

namespace {

// The entry is still the file a kept descriptor was opened on, and a fresh open
// would be let through as that one was: same file, same owner, same permissions.
bool still_the_file(const struct stat& kept, const struct stat& now) {
    return S_ISREG(now.st_mode) && now.st_dev == kept.st_dev && now.st_ino == kept.st_ino &&
           now.st_mode == kept.st_mode && now.st_uid == kept.st_uid && now.st_gid == kept.st_gid;
}
}  // namespace

int DosFiles::take_kept_(const std::string& entry, struct stat& seen) {
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.entry == entry; });
    if (it == kept_.end()) return -1;
    const Kept k = *it;
    kept_.erase(it);
    struct stat now {};
    // Not following a link: a link is opened afresh, where it leads is checked then.
    if (os_.fstatat(folder_now_().fd(), entry.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        still_the_file(k.st, now)) {
        seen = now;
        return k.fd;
    }
    os_.close(k.fd);
    return -1;
}

void DosFiles::let_go_(Open& f) {
    if (f.fd < 0) return;   // a file that could not be made: nothing open
    if (f.readonly) {   // kept descriptors are for writing
        os_.close(f.fd);
        return;
    }
    // A write not yet flushed may still fail at the close, which must be seen; a
    // new file's name is not yet on the device.
    if (f.dirty || f.created) {
        if (os_.close(f.fd) != 0 && errno != EINTR) RAISE(error_number(errno));
        return;
    }
    kept_.push_back(Kept{f.fd, f.entry, f.st});
    if (kept_.size() > KEPT) {
        os_.close(kept_.front().fd);
        kept_.erase(kept_.begin());
    }
}

void DosFiles::drop_kept_(const std::string* entry) {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (entry && it->entry != *entry) {
            ++it;
            continue;
        }
        os_.close(it->fd);
        it = kept_.erase(it);
    }
}
