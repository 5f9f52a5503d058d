#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/files/mortgage_file.h"
#include "long_mortgage.h"

namespace qm::bench {
namespace {

std::string BenchDirectory() {
    const auto dir = std::filesystem::temp_directory_path() / "quillmont-bench";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_WriteMortgageFile1300(benchmark::State& state) {
    const Mortgage m = LongMortgage();
    const std::string dir = BenchDirectory();
    for (auto _ : state) {
        if (!WriteMortgageFile(dir, "long.MOR", m)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteMortgageFile1300)->Unit(benchmark::kMicrosecond);

void BM_ReadMortgageFile1300(benchmark::State& state) {
    const std::string dir = BenchDirectory();
    WriteMortgageFile(dir, "long.MOR", LongMortgage());
    Mortgage m;
    for (auto _ : state) {
        if (ReadMortgageFile(dir, "long.MOR", m) != ReadOutcome::Success) state.SkipWithError("read failed");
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
        ReadMortgageText(text, m);
        benchmark::DoNotOptimize(m.RateByPayment.data());
    }
}
BENCHMARK(BM_ReadMortgageText1300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::bench
