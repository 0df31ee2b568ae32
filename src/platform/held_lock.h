#pragma once
// A lock of DosFiles taken for one short piece of work and let go when it ends,
// also when the work fails. A lock the program held before stays held.
#include <string>

#include "platform/dosfiles.h"

class HeldLock {
public:
    HeldLock(DosFiles& files, std::string name, int wait_ms = 0)
        : files_(files), name_(std::move(name)) {
        bool before = false;
        locked_ = files_.lock(name_, wait_ms, &before);
        mine_ = locked_ && !before;
    }
    ~HeldLock() {
        if (mine_) files_.unlock(name_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    // false: another program holds the file.
    explicit operator bool() const { return locked_; }

private:
    DosFiles& files_;
    std::string name_;
    bool locked_ = false;
    bool mine_ = false;
};
