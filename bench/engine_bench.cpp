// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "core/engine/amortization.h"
#include "long_mortgage.h"

namespace qm::bench {
namespace {

// Recomputes the schedule in place on one mortgage built before timing starts, so the first pass
// works from bare inputs and later passes from an already computed mortgage.
void BM_ComputeSchedule1300(benchmark::State& state) {
    Mortgage m = LongMortgage();
    for (auto _ : state) {
        ComputeSchedule(m);
        benchmark::DoNotOptimize(m.LastPayment);
    }
}
BENCHMARK(BM_ComputeSchedule1300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::bench
