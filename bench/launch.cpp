// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports its peak resident set size. The start mark,
// taken just before the fork, goes to the program in SKILLCALC_T0_NS so it
// can report its own start-up time on the same clock.
//   skillcalc_launch PROGRAM [ARG...]   prints the program's output, then
//   "peak_rss_kib N"; exits with the program's status.
#include "Clock.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: skillcalc_launch PROGRAM [ARG...]\n");
        return 2;
    }
    std::fflush(stdout);
    const std::string mark = std::to_string(skillcalc::bench::NowNs());
    setenv("SKILLCALC_T0_NS", mark.c_str(), 1);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return 2;
    }
    std::printf("peak_rss_kib %ld\n", usage.ru_maxrss);
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "%s: killed by signal %d\n", argv[1], WTERMSIG(status));
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}
