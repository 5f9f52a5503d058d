// Start-up as a whole process: load Qt, read the preferences and a 1,300-payment file named on
// the command line, compute it, and show the main window (offscreen without a display). The
// floor beside it is the installed program answering --version, which loads Qt and exits.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_directory.h"
#include "core/files/mortgage_file.h"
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
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
