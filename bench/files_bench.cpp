// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "bench_directory.h"
#include "core/files/mortgage_file.h"
#include "long_mortgage.h"

namespace qm::bench {
namespace {

// Times saving the 1,300-payment mortgage to a file, loading it back, and parsing its text from a
// string in memory. Inputs are built before each timed loop, so generating the mortgage is not
// counted.
void BM_WriteMortgageFile1300(benchmark::State& state) {
    const Mortgage m = LongMortgage();
    const BenchDirectory dir;
    for (auto _ : state) {
        // The name stays the same, so passes after the first write where a file already exists.
        if (!WriteMortgageFile(dir.Dir(), "long.MOR", m)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteMortgageFile1300)->Unit(benchmark::kMicrosecond);

void BM_ReadMortgageFile1300(benchmark::State& state) {
    const BenchDirectory dir;
    WriteMortgageFile(dir.Dir(), "long.MOR", LongMortgage());
    // One object receives every read, which keeps its construction out of the timing.
    Mortgage m;
    for (auto _ : state) {
        if (ReadMortgageFile(dir.Dir(), "long.MOR", m) != ReadOutcome::Success) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(m.RateByPayment.data());
    }
}
BENCHMARK(BM_ReadMortgageFile1300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::bench

namespace qm::bench {
namespace {

// The reader without the disk: parsing and converting only.
void BM_ReadMortgageText1300(benchmark::State& state) {
    const std::string text = MortgageFileText(LongMortgage());
    Mortgage m;
    for (auto _ : state) {
        // The outcome is not looked at here, so this loop reports no error of its own.
        ReadMortgageText(text, m);
        benchmark::DoNotOptimize(m.RateByPayment.data());
    }
}
BENCHMARK(BM_ReadMortgageText1300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::bench
