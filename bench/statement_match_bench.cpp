// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/reports/statement_match.h"
#include "long_mortgage.h"

namespace qm::bench {
namespace {

// Twelve statements 100 payments apart, taken from `changed`'s schedule.
std::vector<StatementLine> StatementsOf(Mortgage changed) {
    ComputeSchedule(changed);
    std::vector<StatementLine> lines;
    for (int p = 100; p <= 1200; p += 100) {
        StatementLine line;
        line.date = changed.DateByPayment[static_cast<std::size_t>(p - 1)];
        line.balance = RoundToCents(changed.BalanceByPayment[static_cast<std::size_t>(p - 1)]);
        lines.push_back(line);
    }
    return lines;
}

// Every explanation of the longest mortgage against statements that drift from the fifth on
// (an extra at payment 450: 100 payments to try) or from the first (a rate change at payment
// 60: the first 100 payments to try).
void BM_StatementMatch1300(benchmark::State& state) {
    const Mortgage mortgage = LongMortgage();
    Mortgage changed = mortgage;
    if (state.range(0) == 0)
        changed.ExtraPrincipalByPayment[449] += 750.0;
    else
        for (int i = 59; i < kMaxPayments; ++i) changed.RateByPayment[static_cast<std::size_t>(i)] = 6.125;
    const std::vector<StatementLine> lines = StatementsOf(changed);
    for (auto _ : state) {
        const StatementMatchResult match = MatchStatements(mortgage, lines);
        benchmark::DoNotOptimize(match.Explanations.data());
    }
}
BENCHMARK(BM_StatementMatch1300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
