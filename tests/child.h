#pragma once
// Runs f in a child process that then ends; its exit status, -1 when a signal
// ended it. Output is flushed first, so that nothing buffered is written twice.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

template <class F> int in_child(F f) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        f();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
