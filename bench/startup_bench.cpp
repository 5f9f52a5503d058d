// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a whole process: load Qt, read the preferences and a 1,300-payment file named on
// the command line, compute it, and show the main window; then a dialog's first open in a
// fresh process. Windows go to the desktop, else to a virtual X server of the benchmark's own
// (see display.h). The floor beside it is the program answering --version, which loads Qt and
// exits.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_directory.h"
#include "core/files/mortgage_file.h"
#include "display.h"
#include "long_mortgage.h"

extern char** environ;

namespace qm::bench {
namespace {

// Runs `argv` in `directory` and waits; false when it did not exit with 0.
bool RunIn(const std::string& directory, const std::vector<const char*>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);
    std::vector<char*> args;
    for (const char* arg : argv) args.push_back(const_cast<char*>(arg));
    args.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupShowsWindowWithFile1300(benchmark::State& state) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "LONG.MOR", LongMortgage());
    const std::string file = dir.File("LONG.MOR");
    for (auto _ : state) {
        if (!RunIn(dir.Dir(), {QM_STARTUP_PROBE, file.c_str()})) {
            state.SkipWithError("the start-up probe failed");
            break;
        }
    }
}
BENCHMARK(BM_StartupShowsWindowWithFile1300)->UseRealTime()->Unit(benchmark::kMillisecond);

// The first open of a dialog in a fresh process, to its first paint, as the probe measures it
// after its start-up (which is not counted).
void FirstOpenInFreshProcess(benchmark::State& state, const char* dialog) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "LONG.MOR", LongMortgage());
    const std::string file = dir.File("LONG.MOR");
    const std::string command = "cd '" + dir.Dir() + "' && '" QM_STARTUP_PROBE "' '" + file + "' " + dialog;
    for (auto _ : state) {
        FILE* probe = popen(command.c_str(), "r");
        long long micros = -1;
        if (probe == nullptr || std::fscanf(probe, "%lld", &micros) != 1) micros = -1;
        if ((probe != nullptr && pclose(probe) != 0) || micros < 0) {
            state.SkipWithError("the start-up probe failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(micros) / 1e6);
    }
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
    for (auto _ : state) {
        if (!RunIn(dir.Dir(), {QM_GUI_PATH, "--version"})) {
            state.SkipWithError("quillmont --version failed");
            break;
        }
    }
}
BENCHMARK(BM_ProgramVersionOnly)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
    const qm::bench::BenchDisplay display;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
