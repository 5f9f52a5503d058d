// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quillmont-cli as a whole process: start, read a 1,300-payment file, compute, write the csv;
// paired run by run with cat of that same csv, the floor of any program that writes it. The
// ratio is the median of the pairs' ratios, so a burst of load hits both sides of a pair.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_directory.h"
#include "core/files/mortgage_file.h"
#include "long_mortgage.h"

extern char** environ;

namespace qm::bench {
namespace {

// Runs `argv` with its output to `output` (or /dev/null); the seconds it took, or a negative
// number when it could not start or failed.
double TimedRun(const std::vector<const char*>& argv, const char* output = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const char* arg : argv) args.push_back(const_cast<char*>(arg));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1.0;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_CliScheduleCsv1300VsCat(benchmark::State& state) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "cli.MOR", LongMortgage());
    const std::string file = dir.File("cli.MOR");
    const std::string csv = dir.File("schedule.csv");
    const std::vector<const char*> cli{QM_CLI_PATH, "schedule", file.c_str(), "--format", "csv"};
    if (TimedRun(cli, csv.c_str()) < 0.0) {
        state.SkipWithError("quillmont-cli failed");
        return;
    }
    const std::vector<const char*> cat{"cat", csv.c_str()};
    std::vector<double> cliTimes, catTimes, ratios;
    for (auto _ : state) {
        const double command = TimedRun(cli);
        const double floor = TimedRun(cat);
        if (command < 0.0 || floor <= 0.0) {
            state.SkipWithError("quillmont-cli or cat failed");
            break;
        }
        state.SetIterationTime(command);
        cliTimes.push_back(command);
        catTimes.push_back(floor);
        ratios.push_back(command / floor);
    }
    state.counters["cli_ms"] = Median(cliTimes) * 1e3;
    state.counters["cat_ms"] = Median(catTimes) * 1e3;
    state.counters["cli_vs_cat"] = Median(ratios);
}
// The reported time is the command's alone; the counters give both medians and the ratio.
BENCHMARK(BM_CliScheduleCsv1300VsCat)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
