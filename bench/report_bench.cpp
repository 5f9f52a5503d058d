// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "core/engine/amortization.h"
#include "core/output/report_text.h"
#include "core/reports/amortization_table.h"
#include "long_mortgage.h"

namespace qm::bench {
namespace {

// The amortization grid of the longest mortgage, then its report text.
void BM_AmortizationReportText1300(benchmark::State& state) {
    Mortgage m = LongMortgage();
    ComputeSchedule(m);
    for (auto _ : state) {
        const GridTable grid = AmortizationGrid(m);
        const std::string text = JoinLinesCrLf(GridReportLines(grid, m));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_AmortizationReportText1300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::bench
