#pragma once
// What the printer and its probe share about the commands they start: the
// attributes of a child (no signal blocked, the signals the program catches or
// ignores back at their defaults, a process group of its own so that keys typed
// at the terminal are not its business), a monotonic clock for their waits, and
// the wait for a child to end.
#include <signal.h>
#include <spawn.h>

#include <chrono>
#include <cstdint>

class ChildAttributes {
public:
    ChildAttributes() {
        posix_spawnattr_init(&at_);
        sigset_t none, deflt;
        sigemptyset(&none);
        sigemptyset(&deflt);
        for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&deflt, sig);
        posix_spawnattr_setsigmask(&at_, &none);
        posix_spawnattr_setsigdefault(&at_, &deflt);
        posix_spawnattr_setpgroup(&at_, 0);
        posix_spawnattr_setflags(&at_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    ~ChildAttributes() { posix_spawnattr_destroy(&at_); }
    ChildAttributes(const ChildAttributes&) = delete;
    ChildAttributes& operator=(const ChildAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &at_; }

private:
    posix_spawnattr_t at_;
};

#include <sys/types.h>

// Waits up to ms for the child to end, asleep until it does; its wait status, or
// -1 when it is still running.
int wait_child(pid_t pid, int ms);

inline int64_t monotonic_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
