// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "core/engine/amortization.h"
#include "core/output/accounts_export.h"
#include "long_mortgage.h"

namespace qm::bench {
namespace {

// Every payment of the longest mortgage, with the opening and escrow, in each format: the
// figures, the name checks and the file's bytes.
void BM_AccountsExport1300(benchmark::State& state) {
    Mortgage mortgage = LongMortgage();
    ComputeSchedule(mortgage);
    BooksRequest request;
    request.Format = static_cast<BooksFormat>(state.range(0));
    request.Settings.Escrow = 412.5;
    std::size_t payments = 0;
    for (auto _ : state) {
        const BooksResult result = ExportToBooks(mortgage, request);
        payments = result.Payments.size();
        benchmark::DoNotOptimize(result.Text.data());
    }
    state.SetLabel(std::string(BooksFormatName(request.Format)) + ", " + std::to_string(payments) + " payments");
}
BENCHMARK(BM_AccountsExport1300)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
