// Running a piece of a test in a child process, which may change what the
// whole process has (its streams, its signal handlers) without touching the
// test program. POSIX only.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

// Runs `body` in a forked child; its result is the child's exit status, and
// a child killed by a signal reports 128 + the signal.
template <class function>
int in_child(function body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
