#include "platform/terminal/output_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

namespace tface::output_watch {
namespace {

// Globals only because the timer's signal handler must reach them: how many
// guards are alive, whether the terminal has been cut off, the descriptor that
// takes its place, and the timer.
volatile sig_atomic_t depth = 0;
volatile sig_atomic_t was_cut = 0;
int dead_fd = -1;   // open for reading only: every write to it fails at once
timer_t timer{};
bool have_timer = false;
bool own = false;

// 0 disarms (timer_settime is safe in a signal handler).
void arm(int ms) {
    if (!have_timer) return;
    itimerspec its{};
    its.it_value.tv_sec = ms / 1000;
    its.it_value.tv_nsec = (ms % 1000) * 1000000L;
    timer_settime(timer, 0, &its, nullptr);
}

void cut_off() {
    if (was_cut || dead_fd < 0) return;
    // A write blocked in the kernel is restarted on the new descriptor and fails.
    dup2(dead_fd, STDOUT_FILENO);
    was_cut = 1;
}

// The terminal opened afresh: its non-blocking flag is then ours alone.
void own_output() {
    const char* name = ttyname(STDOUT_FILENO);
    if (name == nullptr) return;
    const int fd = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || fd == STDOUT_FILENO) return;
    own = dup2(fd, STDOUT_FILENO) == STDOUT_FILENO;
    close(fd);
}

}  // namespace

void install() {
    own_output();
    dead_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    sigevent ev{};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = signal_number();
    have_timer = timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0;
}

bool owned() { return own; }

int signal_number() { return SIGRTMAX; }

void on_timer() {
    if (depth > 0) cut_off();
}

void hurry() {
    if (depth > 0) arm(kHurryMs);
}

bool cut() { return was_cut != 0; }

Guard::Guard() {
    depth = depth + 1;
    if (depth == 1) arm(kStallMs);
}

Guard::~Guard() {
    depth = depth - 1;
    if (depth == 0) arm(0);
}

}  // namespace tface::output_watch
