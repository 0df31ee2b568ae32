/*
 * Waits for a child by alternating a non-blocking waitpid with a sleep, until the child is reaped
 * or the time is up.
 */
#include "platform/helper_command.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

int wait_child(pid_t pid, int ms) {
    int status = 0;
    const int64_t end = monotonic_ms() + ms;
#ifdef SYS_pidfd_open
    int pfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    int pfd = -1;
#endif
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // Checked before the deadline, so even a wait of 0 ms collects a child that has already
        // ended.
        if (r == pid || (r < 0 && errno != EINTR)) break;
        const int64_t left = end - monotonic_ms();
        if (left <= 0) {
            if (pfd >= 0) ::close(pfd);
            return -1;
        }
        if (pfd >= 0) {
            // A pidfd turns readable when its process ends, which wakes the poll early.
            pollfd p{pfd, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left));
        } else {
            timespec ts{0, 10'000'000};  // no pidfd: look again in 10 ms
            ::nanosleep(&ts, nullptr);
        }
    }
    if (pfd >= 0) ::close(pfd);
    return status;
}
