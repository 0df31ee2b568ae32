#pragma once
// Tests: a layer over the system calls of the DOS files that counts their file
// operations and fails one, or ends the process inside it as a crash would; that
// fails the folder's scans and the locks. Handed to DosFiles (or the Machine, or the
// command line's store) when it is made, and living as long as it:
//
//     FaultLayer faults;
//     DosFiles files(dir, faults.calls());
//     faults.fail_op(2, ENOSPC);   // the second operation from now: error 61
#include <functional>
#include <map>

#include "platform/os_calls.h"

class FaultLayer {
public:
    explicit FaultLayer(os::Calls below = {}) : below_(below) {}
    FaultLayer(const FaultLayer&) = delete;
    FaultLayer& operator=(const FaultLayer&) = delete;

    // The calls that go through this layer.
    os::Calls calls() { return {&TABLE, this}; }

    // The nth file operation from now (1 = the next one) fails with errno err.
    void fail_op(int nth, int err);
    // The file operations begun so far.
    int ops() const { return ops_; }
    // The nth file operation from now ends the process on the spot, as a kill would
    // (_exit with KILLED); torn: when it writes more than a page, only the pages of
    // its first half reach the file (status TORN).
    static constexpr int KILLED = 86, TORN = 87;
    void kill_op(int nth, bool torn = false);

    // The nth scan of the folder from now (1 = the next one) fails with errno err,
    // and every later one too when lasting. While such a fault waits, every call
    // that finds a name in any case or searches scans once, as a failing folder
    // would meet every call; scans are not operations.
    void fail_scan(int nth, int err, bool lasting = false);
    int scans() const { return scans_; }

    // The next lock that is tried fails with errno err.
    void fail_lock(int err) { lock_fault_ = err; }
    // f runs between the opening of a file to lock and its lock (to replace the
    // file there); nullptr for no more.
    void before_lock(std::function<void()> f) { before_lock_ = std::move(f); }

private:
    struct Entries;
    static const os::Table TABLE;

    os::Calls below_;
    int ops_ = 0;
    std::map<int, int> faults_;     // operation number -> errno
    std::map<int, bool> kills_;     // operation number -> torn
    bool tear_ = false;             // the next write is cut and the process ended
    int scans_ = 0;
    std::map<int, int> scan_faults_;   // scan number -> errno
    int lasting_scan_from_ = 0, lasting_scan_err_ = 0;
    int lock_fault_ = 0;
    std::function<void()> before_lock_;
};
