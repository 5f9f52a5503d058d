// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A load the benchmarks make themselves, so that a loaded figure means the same on every
// machine: `--load` starts as many busy threads as the machine has cores, `--load=N` N of
// them, for the whole run. They spin in a child process of their own, so the CPU time a
// benchmark reports stays the time of what it measures. Without the option nothing starts.
#pragma once

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace qm::bench {

class BenchLoad {
  public:
    /// Takes `--load[=N]` out of the command line; create it before anything starts a thread
    /// (it forks).
    BenchLoad(int& argc, char** argv) {
        int threads = 0;
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--load") == 0)
                threads = static_cast<int>(std::thread::hardware_concurrency());
            else if (std::strncmp(argv[i], "--load=", 7) == 0)
                threads = std::atoi(argv[i] + 7);
            else
                argv[kept++] = argv[i];
        }
        argc = kept;
        argv[argc] = nullptr;
        const std::string said = std::to_string(threads) + " busy threads";
        benchmark::AddCustomContext("load", threads > 0 ? said : "none of the benchmark's own");
        if (threads <= 0) return;
        const pid_t parent = getpid();
        child_ = fork();
        if (child_ == 0) {
            // Ends with the benchmark, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(0);
            std::vector<std::thread> spinners;
            for (int i = 1; i < threads; ++i) spinners.emplace_back(Spin);
            Spin();
        }
        if (child_ < 0) {
            std::fprintf(stderr, "could not start the load\n");
            std::exit(1);
        }
        std::fprintf(stderr, "Benchmarks under a load of %s\n", said.c_str());
    }
    ~BenchLoad() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    BenchLoad(const BenchLoad&) = delete;
    BenchLoad& operator=(const BenchLoad&) = delete;

  private:
    [[noreturn]] static void Spin() {
        volatile unsigned long long n = 0;
        for (;;) n = n + 1;
    }
    pid_t child_ = 0;
};

inline double CpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// CPU seconds (user and system) of every thread of this process so far.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuSeconds(usage);
}

/// CPU seconds of the child processes waited for so far, their threads and the children they
/// waited for included.
inline double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return CpuSeconds(usage);
}

}  // namespace qm::bench
