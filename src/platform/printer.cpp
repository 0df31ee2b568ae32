#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "platform/print_system.h"
#include "platform/folder.h"
#include "platform/helper_command.h"

extern char** environ;

namespace {

bool on_path(const std::string& prog) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        const std::string dir = entry.empty() ? std::string(".") : std::string(entry);
        if (::access((dir + "/" + prog).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

// A machine with lp but no printer keeps the listing in a file instead of losing it.
std::string PrinterSink::default_target() {
    return on_path("lp") && print_destination_known() ? "|lp" : "IMPRESORA.TXT";
}

PrinterSink::PrinterSink() {
    const char* env = std::getenv("ZORANTE_PRINTER");
    target_ = env && *env ? env : default_target();
    inside_ = !(env && *env);
}

PrinterSink::PrinterSink(std::string target) : target_(std::move(target)) {
    inside_ = target_.empty();
    if (target_.empty()) target_ = default_target();
}

// Lines gathered before the end reach the printer all the same; a fault this late
// has no one left to be told.
PrinterSink::~PrinterSink() {
    try {
        write_gathered_();
    } catch (const BasicError&) {
    }
    close_(false);
}

void PrinterSink::fail_(int code) {
    close_(code == err::DEVICE_TIMEOUT);
    RAISE(code);
}

void PrinterSink::start_() {
    // Asked once a job: the program ignores SIGPIPE, so a write to a reader that
    // went away gives EPIPE without the signal having to be held off.
    struct sigaction pipe_action {};
    pipe_ignored_ = ::sigaction(SIGPIPE, nullptr, &pipe_action) == 0 && pipe_action.sa_handler == SIG_IGN;
    if (target_[0] != '|') {
        // Not blocking: a FIFO or a device without a reader must not hang the program.
        const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK;
        if (inside_) {
            // The file of the data folder: no link leads it out of the folder.
            const os::Calls os;
            const folder::Handle dir(os, ".");
            fd_ = dir.fd() < 0 ? -1 : folder::open_inside(os, dir.fd(), target_, flags);
        } else {
            fd_ = ::open(target_.c_str(), flags, 0666);
        }
        if (fd_ < 0) RAISE(err::DEVICE_FAULT);
        return;
    }
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) RAISE(err::DEVICE_FAULT);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, p[0], 0);
    // What the command says would land on the program's screen.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    const ChildAttributes at;
    const std::string cmd = target_.substr(1);
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(cmd.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, "/bin/sh", &fa, at.get(), argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(p[0]);
    if (rc != 0) {
        ::close(p[1]);
        RAISE(err::DEVICE_FAULT);
    }
    child_ = pid;
    fd_ = p[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void PrinterSink::write_all_(const std::string& bytes) {
    // A reader that went away must give EPIPE here, not end the program.
    sigset_t pipe_set, old, pending;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    bool was_pending = true;
    if (!pipe_ignored_) {
        sigpending(&pending);
        was_pending = sigismember(&pending, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
    }
    int code = 0;
    size_t done = 0;
    const int64_t end = monotonic_ms() + timeout_ms;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (w > 0) {
            done += static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            const int64_t left = end - monotonic_ms();
            if (left <= 0) { code = err::DEVICE_TIMEOUT; break; }
            pollfd p{fd_, POLLOUT, 0};
            const int r = ::poll(&p, 1, static_cast<int>(left));
            if (r == 0) { code = err::DEVICE_TIMEOUT; break; }
            if (r > 0 && (p.revents & (POLLERR | POLLHUP)) && !(p.revents & POLLOUT)) { code = err::DEVICE_FAULT; break; }
            continue;
        }
        if (w < 0 && errno == EPIPE) {
            code = err::DEVICE_FAULT;
            if (!was_pending) {
                timespec zero{0, 0};
                sigtimedwait(&pipe_set, nullptr, &zero);
            }
        } else if (w < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
            code = err::OUT_OF_PAPER;
        } else {
            code = err::DEVICE_FAULT;
        }
        break;
    }
    if (!pipe_ignored_) pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (code) fail_(code);
}

void PrinterSink::write_gathered_() {
    if (fd_ < 0 || gathered_.empty()) return;
    write_all_(gathered_);   // a fault ends the job, and close_ drops the lines
    gathered_.clear();
}

void PrinterSink::print_line(std::string_view line) {
    constexpr size_t kGather = 64 * 1024;
    const bool first = fd_ < 0;
    if (first) {
        start_();
        gathered_.reserve(kGather + 4096);   // room for the longest line past the mark
    }
    for (unsigned char b : line) cp437::append_utf8(gathered_, cp437::to_unicode(b));
    gathered_ += "\r\n";
    if (first || gathered_.size() >= kGather) write_gathered_();
}

int PrinterSink::close_(bool hung) {
    int code = 0;
    gathered_.clear();   // a job that ends here takes no more lines
    if (fd_ >= 0 && child_ > 0) {
        // A command reads its input to the end; one that let go of it before the
        // end of the job has not taken all the lines.
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & POLLERR)) code = err::DEVICE_FAULT;
    }
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && child_ <= 0 && (errno == ENOSPC || errno == EDQUOT)) code = err::OUT_OF_PAPER;
        fd_ = -1;
    }
    if (child_ > 0) {
        // A command that stopped taking lines is not waited for a second time.
        int status = hung ? -1 : wait_child(child_, timeout_ms);
        if (status < 0) {  // still busy after its input ended: stop it
            ::kill(-child_, SIGTERM);
            ::kill(child_, SIGTERM);
            status = wait_child(child_, 1000);
            if (status < 0) {
                ::kill(-child_, SIGKILL);
                ::kill(child_, SIGKILL);
                wait_child(child_, 1000);
            }
            code = err::DEVICE_TIMEOUT;
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            code = code ? code : err::DEVICE_FAULT;
        }
        child_ = -1;
    }
    return code;
}

void PrinterSink::finish() {
    write_gathered_();
    if (const int code = close_(false)) RAISE(code);
}
