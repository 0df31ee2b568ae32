/*
 * Stands between the DOS file code and another set of system calls and spoils chosen ones. Calls
 * come in through TABLE with the layer as their first argument; those that can be counted, cut or
 * made to fail have functions of their own, and the rest go straight down. Faults are booked under
 * absolute counter values, which op() and scan() step and look up. A torn kill takes two calls:
 * op() sets tear_, and the next write or copy does its part and ends the process.
 */
#include "platform/fake/fault_layer.h"

#include <unistd.h>

#include <type_traits>
#include <utility>

void FaultLayer::fail_op(int nth, int err) {
    // Stored as an absolute number: after 5 operations, fail_op(2, err) books operation 7. Booking
    // the same number again replaces the error.
    if (nth >= 1) faults_[ops_ + nth] = err;
}

void FaultLayer::kill_op(int nth, bool torn) {
    if (nth >= 1) kills_[ops_ + nth] = torn;
}

void FaultLayer::fail_scan(int nth, int err, bool lasting) {
    if (nth < 1) return;
    if (lasting) {
        lasting_scan_from_ = scans_ + nth;
        lasting_scan_err_ = err;
    } else {
        scan_faults_[scans_ + nth] = err;
    }
}

// Being nested, these static functions can reach the layer's private counters and still fit the
// table's plain function pointers.
struct FaultLayer::Entries {
    static FaultLayer& of(void* layer) { return *static_cast<FaultLayer*>(layer); }

    // An entry of the table passed on to the layer below as it is.
    template <auto Entry, class F = std::remove_reference_t<decltype(std::declval<os::Table&>().*Entry)>>
    struct Down;
    // Takes the return and argument types from the entry's own pointer type, so call() always has
    // the signature the table needs. The layer pointer is exchanged for the lower layer's own.
    template <auto Entry, class R, class... A>
    struct Down<Entry, R (*)(void*, A...)> {
        static R call(void* layer, A... a) {
            const os::Calls& below = of(layer).below_;
            return (below.table->*Entry)(below.layer, a...);
        }
    };

    static int op(void* layer, os::Op kind, bool tearable) {
        FaultLayer& f = of(layer);
        ++f.ops_;
        // Kills are looked up before faults, so a plain kill wins over a fault booked for the same
        // number.
        if (auto k = f.kills_.find(f.ops_); k != f.kills_.end()) {
            // _exit runs no destructors or exit handlers and flushes no stdio buffers, as with a
            // real kill. An operation that cannot be torn ends here even when a tear was asked
            // for.
            if (!k->second || !tearable) ::_exit(KILLED);
            f.tear_ = true;
        }
        if (auto it = f.faults_.find(f.ops_); it != f.faults_.end()) {
            const int err = it->second;
            f.faults_.erase(it);
            return err;
        }
        return f.below_.op(kind, tearable);
    }

    // A write cut by a crash: the pages of its first half written and the rest not.
    static ssize_t pwrite(void* layer, int fd, const void* buf, size_t n, off_t off) {
        FaultLayer& f = of(layer);
        if (!f.tear_) return f.below_.pwrite(fd, buf, n, off);
        constexpr size_t PAGE = 4096;
        // Rounded down to whole pages: 20000 bytes give 10000 / 4096 = 2 pages, so 8192 are
        // written. Below 8192 bytes the part is 0.
        const size_t part = n / 2 / PAGE * PAGE;
        // A short or failed write ends with KILLED, so that TORN is reported only when the whole
        // part went through.
        if (f.below_.pwrite(fd, buf, part, off) != static_cast<ssize_t>(part)) ::_exit(KILLED);
        ::_exit(TORN);
    }

    // The kernel's copy cut the same way.
    static ssize_t copy_file_range(void* layer, int in, off_t* in_at, int out, off_t* out_at, size_t n) {
        FaultLayer& f = of(layer);
        if (!f.tear_) return f.below_.copy_file_range(in, in_at, out, out_at, n);
        constexpr size_t PAGE = 4096;
        const size_t part = n / 2 / PAGE * PAGE;
        // The kernel may copy less than it was asked to, hence the loop. Zero or an error ends the
        // process instead of looping forever.
        for (size_t done = 0; done < part;) {
            const ssize_t r = f.below_.copy_file_range(in, in_at, out, out_at, part - done);
            if (r <= 0) ::_exit(KILLED);
            done += static_cast<size_t>(r);
        }
        ::_exit(TORN);
    }

    static int scan(void* layer) {
        FaultLayer& f = of(layer);
        ++f.scans_;
        // A single fault is used up by its scan and comes before a lasting one, so its own errno
        // is returned even inside the lasting range.
        if (auto it = f.scan_faults_.find(f.scans_); it != f.scan_faults_.end()) {
            const int err = it->second;
            f.scan_faults_.erase(it);
            return err;
        }
        if (f.lasting_scan_from_ > 0 && f.scans_ >= f.lasting_scan_from_) return f.lasting_scan_err_;
        return f.below_.scan();
    }

    static bool names_hold(void* layer) {
        const FaultLayer& f = of(layer);
        // A single fault makes this false only until its scan erases it; a lasting one does so for
        // good, as its start number never returns to 0.
        return f.scan_faults_.empty() && f.lasting_scan_from_ == 0 && f.below_.names_hold();
    }

    static int lock_try(void* layer) {
        FaultLayer& f = of(layer);
        // Reading the fault also clears it, so one try fails and the next goes to the layer below.
        if (const int err = std::exchange(f.lock_fault_, 0)) return err;
        return f.below_.lock_try();
    }

    static int setlk(void* layer, int fd, short type) {
        FaultLayer& f = of(layer);
        if (f.before_lock_) f.before_lock_();
        return f.below_.setlk(fd, type);
    }
};

// Designated initialisers must follow the order in which os::Table declares its members, so a new
// entry belongs at its matching place.
const os::Table FaultLayer::TABLE{
    .op = Entries::op,
    .scan = Entries::scan,
    .lock_try = Entries::lock_try,
    .names_hold = Entries::names_hold,
    .open = Entries::Down<&os::Table::open>::call,
    .openat = Entries::Down<&os::Table::openat>::call,
    .openat2 = Entries::Down<&os::Table::openat2>::call,
    .close = Entries::Down<&os::Table::close>::call,
    .read = Entries::Down<&os::Table::read>::call,
    .pread = Entries::Down<&os::Table::pread>::call,
    .pwrite = Entries::pwrite,
    .fstat = Entries::Down<&os::Table::fstat>::call,
    .fstatat = Entries::Down<&os::Table::fstatat>::call,
    .readlinkat = Entries::Down<&os::Table::readlinkat>::call,
    .ftruncate = Entries::Down<&os::Table::ftruncate>::call,
    .fdatasync = Entries::Down<&os::Table::fdatasync>::call,
    .fsync = Entries::Down<&os::Table::fsync>::call,
    .fchmod = Entries::Down<&os::Table::fchmod>::call,
    .fchown = Entries::Down<&os::Table::fchown>::call,
    .copy_file_range = Entries::copy_file_range,
    .sync_file_range = Entries::Down<&os::Table::sync_file_range>::call,
    .unlinkat = Entries::Down<&os::Table::unlinkat>::call,
    .renameat = Entries::Down<&os::Table::renameat>::call,
    .renameat2 = Entries::Down<&os::Table::renameat2>::call,
    .setlk = Entries::setlk,
    .fdopendir = Entries::Down<&os::Table::fdopendir>::call,
    .readdir = Entries::Down<&os::Table::readdir>::call,
    .closedir = Entries::Down<&os::Table::closedir>::call,
    .now = Entries::Down<&os::Table::now>::call,
    .pause = Entries::Down<&os::Table::pause>::call,
};
