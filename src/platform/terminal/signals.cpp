#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace tface::signals {
namespace {

// The only mutable globals of the program, and only because a signal handler can
// reach nothing else: the signal caught, the self-pipe, and the size-change
// handler of curses that ours passes the signal on to.
volatile sig_atomic_t caught = 0;
int pipe_fd[2] = {-1, -1};
struct sigaction curses_resize {};

void wake() {
    int saved = errno;
    if (pipe_fd[1] >= 0) {
        [[maybe_unused]] ssize_t n = write(pipe_fd[1], "x", 1);
    }
    errno = saved;
}

void on_end(int sig) {
    if (caught == 0) caught = sig;
    wake();
}

void on_resize(int sig) {
    if (curses_resize.sa_handler != SIG_DFL && curses_resize.sa_handler != SIG_IGN &&
        curses_resize.sa_handler != nullptr) {
        curses_resize.sa_handler(sig);
    }
    wake();
}

}  // namespace

void install() {
    if (pipe_fd[0] < 0 && pipe(pipe_fd) == 0) {
        for (int fd : pipe_fd) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction sa {};
    sa.sa_handler = on_end;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

void chain_resize() {
    struct sigaction sa {};
    sa.sa_handler = on_resize;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, &curses_resize);
    if (curses_resize.sa_flags & SA_SIGINFO) curses_resize.sa_handler = SIG_DFL;
}

int wake_fd() { return pipe_fd[0]; }

bool pending() { return caught != 0; }

int take() {
    char buf[64];
    while (pipe_fd[0] >= 0 && read(pipe_fd[0], buf, sizeof buf) > 0) {
    }
    return caught;
}

}  // namespace tface::signals
