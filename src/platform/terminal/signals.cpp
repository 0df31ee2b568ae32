#include "platform/terminal/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

#include "platform/terminal/output_watch.h"

namespace tface::signals {
namespace {

// The only mutable globals of the program, and only because a signal handler can
// reach nothing else: the signal caught, a continue, the self-pipe, the size-change
// handler of curses that ours passes the signal on to, and what a fault that
// cannot wait needs to give the terminal back.
volatile sig_atomic_t caught = 0;
volatile sig_atomic_t continued = 0;
int pipe_fd[2] = {-1, -1};
struct sigaction curses_resize {};
termios shell_modes{};
bool have_modes = false;
termios program_modes{};
char reset_bytes[256];
size_t reset_len = 0;

// The signals whose default ends the program and that can wait for the face.
constexpr int kWaiting[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// Faults after which the program cannot go on.
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

void wake() {
    int saved = errno;
    if (pipe_fd[1] >= 0) {
        [[maybe_unused]] ssize_t n = write(pipe_fd[1], "x", 1);
    }
    errno = saved;
}

void on_end(int sig, siginfo_t* info, void*) {
    if (sig == output_watch::signal_number() && info != nullptr && info->si_code == SI_TIMER) {
        output_watch::on_timer();
        return;
    }
    if (caught == 0) caught = sig;
    output_watch::hurry();  // a write stuck in the terminal must not keep us here
    wake();
}

void on_continue(int) {
    continued = 1;
    wake();
}

void on_fatal(int sig) {
    int saved = errno;
    if (reset_len > 0) {
        // Once, and not waiting for a terminal that takes nothing (where the
        // descriptor is ours alone to change).
        const int flags = fcntl(STDOUT_FILENO, F_GETFL);
        if (flags >= 0 && output_watch::owned()) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
        [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, reset_bytes, reset_len);
    }
    restore_modes();
    errno = saved;
    // Blocked until the handler returns, then the default action: the program
    // ends by this signal (a fault that returns here faults again).
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    raise(sig);
}

void on_resize(int sig) {
    if (curses_resize.sa_handler != SIG_DFL && curses_resize.sa_handler != SIG_IGN &&
        curses_resize.sa_handler != nullptr) {
        curses_resize.sa_handler(sig);
    }
    wake();
}

void catch_waiting(int sig, bool keep_ignored) {
    struct sigaction old {};
    if (keep_ignored && sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction sa {};
    sa.sa_sigaction = on_end;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

}  // namespace

void install() {
    have_modes = tcgetattr(STDIN_FILENO, &shell_modes) == 0;
    if (pipe_fd[0] < 0 && pipe(pipe_fd) == 0) {
        for (int fd : pipe_fd) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    // A signal the program was started with ignored stays ignored (nohup, a
    // background job), except the three it has always ended on.
    for (int sig : kWaiting) catch_waiting(sig, sig != SIGINT && sig != SIGTERM && sig != SIGHUP);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        catch_waiting(sig, sig != output_watch::signal_number());

    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_fatal;
    for (int sig : kFatal) sigaction(sig, &sa, nullptr);
    sa.sa_handler = on_continue;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &sa, nullptr);
}

void chain_resize() {
    struct sigaction sa {};
    sa.sa_handler = on_resize;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, &curses_resize);
    if (curses_resize.sa_flags & SA_SIGINFO) curses_resize.sa_handler = SIG_DFL;
}

void prepare_reset(const std::string& bytes) {
    reset_len = bytes.size() < sizeof reset_bytes ? bytes.size() : sizeof reset_bytes;
    std::memcpy(reset_bytes, bytes.data(), reset_len);
}

int wake_fd() { return pipe_fd[0]; }

bool pending() { return caught != 0 || continued != 0; }

int take() {
    char buf[64];
    while (pipe_fd[0] >= 0 && read(pipe_fd[0], buf, sizeof buf) > 0) {
    }
    return caught;
}

bool take_continued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

void keep_program_modes() { tcgetattr(STDIN_FILENO, &program_modes); }

bool modes_changed() {
    termios now{};
    if (tcgetattr(STDIN_FILENO, &now) != 0) return false;
    const termios& was = program_modes;
    return now.c_iflag != was.c_iflag || now.c_oflag != was.c_oflag || now.c_cflag != was.c_cflag ||
           now.c_lflag != was.c_lflag || std::memcmp(now.c_cc, was.c_cc, sizeof now.c_cc) != 0;
}

void restore_modes() {
    if (have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes);
}

void die(int sig) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);  // a signal whose default does not end the program
}

}  // namespace tface::signals
