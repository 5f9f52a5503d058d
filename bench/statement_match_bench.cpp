// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <vector>

#include "core/engine/amortization.h"
#include "core/engine/finance.h"
#include "core/reports/statement_match.h"
#include "long_mortgage.h"

namespace qm::bench {
namespace {

// Statements after `payments`, taken from `changed`'s schedule.
std::vector<StatementLine> StatementsOf(Mortgage changed, const std::vector<int>& payments) {
    ComputeSchedule(changed);
    std::vector<StatementLine> lines;
    for (int p : payments) {
        StatementLine line;
        line.date = changed.DateByPayment[static_cast<std::size_t>(p - 1)];
        line.balance = RoundToCents(changed.BalanceByPayment[static_cast<std::size_t>(p - 1)]);
        lines.push_back(line);
    }
    return lines;
}

// Every explanation of the longest mortgage against twelve statements 100 payments apart that
// drift from the fifth on (an extra at payment 450: 100 payments to try) or from the first (a
// rate change at payment 60: the first 100 payments to try).
void BM_StatementMatch1300(benchmark::State& state) {
    const Mortgage mortgage = LongMortgage();
    Mortgage changed = mortgage;
    if (state.range(0) == 0)
        changed.ExtraPrincipalByPayment[449] += 750.0;
    else
        for (int i = 59; i < kMaxPayments; ++i) changed.RateByPayment[static_cast<std::size_t>(i)] = 6.125;
    std::vector<int> payments;
    for (int p = 100; p <= 1200; p += 100) payments.push_back(p);
    const std::vector<StatementLine> lines = StatementsOf(changed, payments);
    for (auto _ : state) {
        const StatementMatchResult match = MatchStatements(mortgage, lines);
        benchmark::DoNotOptimize(match.Explanations.data());
    }
}
BENCHMARK(BM_StatementMatch1300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Lines far apart, so that every payment between is a candidate: eleven that match at payments
// 1 to 11 and one at payment 1,200 that drifts (an extra of $750.00 at payment 600), or one at
// payment 1,200 that drifts and eleven after it (every candidate scored against all twelve).
void BM_StatementMatchFarApart(benchmark::State& state) {
    const Mortgage mortgage = LongMortgage();
    Mortgage changed = mortgage;
    changed.ExtraPrincipalByPayment[599] += 750.0;
    std::vector<int> payments;
    for (int p = 1; p <= 11; ++p) payments.push_back(state.range(0) == 0 ? p : 1200 + p * 8);
    payments.push_back(1200);
    const std::vector<StatementLine> lines = StatementsOf(changed, payments);
    for (auto _ : state) {
        const StatementMatchResult match = MatchStatements(mortgage, lines);
        benchmark::DoNotOptimize(match.Explanations.data());
    }
}
BENCHMARK(BM_StatementMatchFarApart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
