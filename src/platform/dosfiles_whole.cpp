#include "platform/dosfiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "platform/basic_error.h"
#include "platform/folder.h"

// Changes that happen whole or not at all.

void DosFiles::replace(const std::string& from, const std::string& to) {
    op_(os::Op::REPLACE);
    // Both names as the folder holds them now: this changes the folder itself.
    const std::string src = entry_for_(from, true, true);
    if (src.empty()) RAISE(err::FILE_NOT_FOUND);
    const std::string dst = entry_for_(to, false);
    // Within the folder's descriptor: a name is an entry, never a path out of it.
    const int dirfd = folder_now_().fd();
    drop_kept_(&src);
    drop_kept_(&dst);
    const int r = os_.renameat(dirfd, src.c_str(), dirfd, dst.c_str());
    names_.reset();
    if (r != 0) {
        folder_failed_();
        RAISE(error_number(errno));
    }
    sync_dir_();
}

bool DosFiles::rename_new(const std::string& from, const std::string& to) {
    op_(os::Op::RENAME);
    const std::string src = entry_for_(from, true, true);
    if (src.empty()) RAISE(err::FILE_NOT_FOUND);
    if (!entry_for_(to, true).empty()) return false;
    const std::string dst = entry_for_(to, false);
    const int dirfd = folder_now_().fd();
    drop_kept_(&src);
    const int r = os_.renameat2(dirfd, src.c_str(), dirfd, dst.c_str(), RENAME_NOREPLACE);
    names_.reset();
    if (r != 0) {
        if (errno == EEXIST) return false;
        folder_failed_();
        RAISE(error_number(errno));
    }
    sync_dir_();
    return true;
}

void DosFiles::sync_folder() {
    op_(os::Op::SYNC);
    sync_dir_();
}

// The folder that holds the files just made or renamed, through its descriptor.
void DosFiles::sync_dir_() {
    const folder::Handle& d = folder_now_();
    if (d.fd() < 0) RAISE(error_number(d.error()));
    if (os_.fsync(d.fd()) != 0) RAISE(error_number(errno));
}
