// quillmont-cli as a whole process: start, read a 1,300-payment file, compute, write the csv.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_directory.h"
#include "core/files/mortgage_file.h"
#include "long_mortgage.h"

extern char** environ;

namespace qm::bench {
namespace {

void BM_CliScheduleCsv1300(benchmark::State& state) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "cli.MOR", LongMortgage());
    const std::string file = dir.File("cli.MOR");
    const char* argv[] = {QM_CLI_PATH, "schedule", file.c_str(), "--format", "csv", nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, QM_CLI_PATH, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start quillmont-cli");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("quillmont-cli failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
// The work happens in the child: the parent's CPU time is only the spawn and the wait.
BENCHMARK(BM_CliScheduleCsv1300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
