// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a whole process: load Qt, read the preferences and a 1,300-payment file named on
// the command line, compute it, and show the main window; then a dialog's first open in a
// fresh process. Windows go to the desktop, else to a virtual X server of the benchmark's own
// (see display.h). The floors beside it: an empty Qt main window to its first frame, paired
// run by run, and the program answering --version, which loads Qt and exits. Each reports the
// CPU time of the whole process (every thread) beside its wall time.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_directory.h"
#include "core/files/mortgage_file.h"
#include "display.h"
#include "load.h"
#include "long_mortgage.h"

extern char** environ;

namespace qm::bench {
namespace {

// What a run of a process took: wall and CPU seconds (every thread of it); negative when it
// could not start or did not exit with 0.
struct Run {
    double wall = -1.0;
    double cpu = -1.0;
};

// Runs `argv` in `directory` and waits.
Run RunIn(const std::string& directory, const std::vector<const char*>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);
    std::vector<char*> args;
    for (const char* arg : argv) args.push_back(const_cast<char*>(arg));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {took.count(), CpuSeconds(usage)};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Runs `argv` once per iteration as the iteration's time, with the median CPU time beside.
void TimeProcess(benchmark::State& state, const std::string& directory, const std::vector<const char*>& argv) {
    std::vector<double> cpu;
    for (auto _ : state) {
        const Run run = RunIn(directory, argv);
        if (run.wall < 0.0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(run.wall);
        cpu.push_back(run.cpu);
    }
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
}

void BM_StartupShowsWindowWithFile1300(benchmark::State& state) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "LONG.MOR", LongMortgage());
    const std::string file = dir.File("LONG.MOR");
    TimeProcess(state, dir.Dir(), {QM_STARTUP_PROBE, file.c_str()});
}
BENCHMARK(BM_StartupShowsWindowWithFile1300)->UseManualTime()->Unit(benchmark::kMillisecond);

// The start beside an empty Qt main window of the same size, paired run by run so that a burst
// of load hits both sides of a pair: the medians of both, and of the pairs' ratios, in wall and
// in CPU time.
void BM_StartupVsEmptyWindow1300(benchmark::State& state) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "LONG.MOR", LongMortgage());
    const std::string file = dir.File("LONG.MOR");
    std::vector<double> wall, emptyWall, cpu, emptyCpu, wallRatio, cpuRatio;
    for (auto _ : state) {
        const Run program = RunIn(dir.Dir(), {QM_STARTUP_PROBE, file.c_str()});
        const Run empty = RunIn(dir.Dir(), {QM_EMPTY_WINDOW_PROBE});
        if (program.wall < 0.0 || empty.wall <= 0.0) {
            state.SkipWithError("a probe failed");
            break;
        }
        state.SetIterationTime(program.wall);
        wall.push_back(program.wall);
        emptyWall.push_back(empty.wall);
        cpu.push_back(program.cpu);
        emptyCpu.push_back(empty.cpu);
        wallRatio.push_back(program.wall / empty.wall);
        cpuRatio.push_back(empty.cpu > 0.0 ? program.cpu / empty.cpu : 0.0);
    }
    state.counters["ms"] = Median(wall) * 1e3;
    state.counters["empty_ms"] = Median(emptyWall) * 1e3;
    state.counters["vs_empty"] = Median(wallRatio);
    state.counters["cpu_ms"] = Median(cpu) * 1e3;
    state.counters["empty_cpu_ms"] = Median(emptyCpu) * 1e3;
    state.counters["cpu_vs_empty"] = Median(cpuRatio);
}
BENCHMARK(BM_StartupVsEmptyWindow1300)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first open of a dialog in a fresh process, to its first paint, as the probe measures it
// after its start-up (which is not counted).
void FirstOpenInFreshProcess(benchmark::State& state, const char* dialog) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "LONG.MOR", LongMortgage());
    const std::string file = dir.File("LONG.MOR");
    const std::string command = "cd '" + dir.Dir() + "' && '" QM_STARTUP_PROBE "' '" + file + "' " + dialog;
    std::vector<double> cpu;
    for (auto _ : state) {
        const double cpuBefore = ChildrenCpuSeconds();
        FILE* probe = popen(command.c_str(), "r");
        long long micros = -1;
        if (probe == nullptr || std::fscanf(probe, "%lld", &micros) != 1) micros = -1;
        if ((probe != nullptr && pclose(probe) != 0) || micros < 0) {
            state.SkipWithError("the start-up probe failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(micros) / 1e6);
        cpu.push_back(ChildrenCpuSeconds() - cpuBefore);
    }
    // The whole process's, start-up included.
    state.counters["process_cpu_ms"] = Median(cpu) * 1e3;
}

void BM_FirstScheduleOpenInFreshProcess1300(benchmark::State& state) {
    FirstOpenInFreshProcess(state, "schedule");
}
BENCHMARK(BM_FirstScheduleOpenInFreshProcess1300)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first graph of a process: Qt Charts' first scene and fonts.
void BM_FirstYearlyGraphOpenInFreshProcess1300(benchmark::State& state) {
    FirstOpenInFreshProcess(state, "yearly");
}
BENCHMARK(BM_FirstYearlyGraphOpenInFreshProcess1300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProgramVersionOnly(benchmark::State& state) {
    const BenchDirectory dir;
    TimeProcess(state, dir.Dir(), {QM_GUI_PATH, "--version"});
}
BENCHMARK(BM_ProgramVersionOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
    const qm::bench::BenchLoad load(argc, argv);
    const qm::bench::BenchDisplay display;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
