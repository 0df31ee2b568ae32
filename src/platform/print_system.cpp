/*
 * Decides whether a print job would have somewhere to go, looking at the environment first and
 * starting lpstat only when that says nothing. The child writes into a pipe that the parent reads
 * until end of input, a read error or the deadline. A failed start, a missed deadline or a bad
 * exit gives an empty string, which holds no destination and so ends as false.
 */
#include "platform/print_system.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/helper_command.h"

extern char** environ;

namespace {

bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// What "lpstat -d" prints, "" when it does not answer within timeout_ms.
std::string lpstat_default(int timeout_ms) {
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return "";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, p[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const ChildAttributes at;
    // Its answer is read in English, whatever the user's language.
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0) env.push_back(*e);
    env.push_back(const_cast<char*>("LC_ALL=C"));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>("lpstat"), const_cast<char*>("-d"), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, "lpstat", &fa, at.get(), argv, env.data());
    // The parent's own write end is closed next: while it stayed open, read could not return 0
    // once lpstat ends, and the loop would run to its deadline.
    posix_spawn_file_actions_destroy(&fa);
    ::close(p[1]);
    if (rc != 0) {
        ::close(p[0]);
        return "";
    }
    std::string out;
    bool done = false;
    // One deadline covers reading and waiting: of 2000 ms, output that ends after 300 leaves 1700
    // for the exit.
    const int64_t end = monotonic_ms() + timeout_ms;
    for (int64_t left; !done && (left = end - monotonic_ms()) > 0;) {
        pollfd pf{p[0], POLLIN, 0};
        if (::poll(&pf, 1, static_cast<int>(left)) <= 0) continue;
        char buf[512];
        const ssize_t n = ::read(p[0], buf, sizeof buf);
        // From 4096 bytes on, input is still read but dropped, so lpstat does not block on a full
        // pipe and out stays within 4095 + 512 bytes.
        if (n > 0 && out.size() < 4096) out.append(buf, static_cast<size_t>(n));
        else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) done = true;
    }
    ::close(p[0]);
    // Its output has ended: it has ended too, or soon does.
    int status = done ? wait_child(pid, static_cast<int>(std::max<int64_t>(end - monotonic_ms(), 0))) : -1;
    if (status < 0) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return "";
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "";
}

}  // namespace

bool print_destination_known(int timeout_ms) {
    if (env_set("PRINTER") || env_set("LPDEST")) return true;
    // "system default destination: NAME"; without one it says "no system default
    // destination".
    const std::string out = lpstat_default(timeout_ms);
    const std::string mark = "system default destination: ";
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
        // The mark is 28 characters long, so in "system default destination: lp" at offset 0 the
        // name starts at 28; a mark in the middle of a line does not count.
        const bool line_start = at == 0 || out[at - 1] == '\n';
        const size_t name = at + mark.size();
        if (line_start && name < out.size() && out[name] != '\n' && out[name] != ' ') return true;
    }
    return false;
}
